#pragma once
#include <string>

namespace pc {

class Random;

// The parental gate's task: the sum of two numbers from 50 to 99, written in words, whose
// three-digit answer is typed on a number pad. Reading number words and adding them is
// beyond a young child, and random key presses hit a three-digit answer about once in a
// thousand tries.
struct GateTask {
    static constexpr int kLowest = 50, kHighest = 99;

    int first = 0, second = 0;

    static GateTask draw(Random& random);
    int answer() const { return first + second; }
    // "sixty-four plus fifty-eight"
    std::string question() const;
};

// English words for 0 to 99 ("seven", "fourteen", "sixty-four"); digits beyond that.
std::string numberInWords(int n);

}  // namespace pc
