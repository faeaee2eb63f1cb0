/*
 * Draws the numbers of a gate task and spells them out in English. Only the numbers are stored;
 * question and answer are both worked out from them on request, so the two always agree.
 */
#include "shell/links/GateTask.h"

#include "engine/util/Random.h"

namespace pc {

namespace {

constexpr const char* kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                 "five",    "six",     "seven",     "eight",    "nine",
                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

std::string numberInWords(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return kOnes[n];
    // From 20 up, tens and ones are looked up apart: 64 gives "sixty" and "-four", while 70 has no
    // remainder and stays "seventy".
    std::string words = kTens[n / 10];
    if (n % 10) words += std::string("-") + kOnes[n % 10];
    return words;
}

GateTask GateTask::draw(Random& random) {
    GateTask t;
    // With both numbers from 50 to 99 the sum runs from 100 to 198, so it has three digits, as
    // many as the gate lets a player type.
    t.first = static_cast<int>(random.between(kLowest, kHighest));
    t.second = static_cast<int>(random.between(kLowest, kHighest));
    return t;
}

std::string GateTask::question() const {
    return numberInWords(first) + " plus " + numberInWords(second);
}

}  // namespace pc
