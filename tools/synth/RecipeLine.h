#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

// One recipe line cut into words: positional words and key=value parameters.
struct RecipeLine {
    int number = 0;
    std::vector<std::string> words;                           // positional words
    std::vector<std::pair<std::string, std::string>> params;  // key=value, in order

    // Cuts one line (without its newline) into words, dropping a trailing comment.
    static RecipeLine split(std::string_view text, int number);
    // Every line of a recipe that holds a word or a parameter, numbered from 1.
    static std::vector<RecipeLine> readAll(std::string_view text);
};

}  // namespace pc
