/*
 * Cuts recipe text into numbered lines of words and parameters. readAll finds the line ends and
 * hands each piece to split, then keeps only those with content.
 */
#include "tools/synth/RecipeLine.h"

namespace pc {

RecipeLine RecipeLine::split(std::string_view text, int number) {
    RecipeLine line;
    line.number = number;
    // A comment starts at a '#' that begins a word, so sharps (C#5) survive.
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '#' && (k == 0 || text[k - 1] == ' ' || text[k - 1] == '\t')) {
            text = text.substr(0, k);
            break;
        }
    }
    std::size_t i = 0;
    while (i < text.size()) {
        // Carriage returns count as blanks, so files with CRLF line ends read the same.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        if (i > start) {
            std::string word(text.substr(start, i - start));
            auto eq = word.find('=');
            // The first equals sign divides, so "a=b=c" has the value "b=c"; a word that begins
            // with one stays positional.
            if (eq != std::string::npos && eq > 0) {
                line.params.emplace_back(word.substr(0, eq), word.substr(eq + 1));
            } else {
                line.words.push_back(std::move(word));
            }
        }
    }
    return line;
}

std::vector<RecipeLine> RecipeLine::readAll(std::string_view text) {
    std::vector<RecipeLine> lines;
    int number = 0;
    std::size_t begin = 0;
    // Lets the last line go without a newline; after a closing newline, one empty piece is read
    // and dropped.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Counts blank and comment lines too, so that errors name the line in the file.
        ++number;
        RecipeLine line = split(text.substr(begin, end - begin), number);
        if (!line.words.empty() || !line.params.empty()) {
            lines.push_back(std::move(line));
        }
        begin = end + 1;
    }
    return lines;
}

}  // namespace pc
