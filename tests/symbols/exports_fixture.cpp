// A shared library that exports two functions of its own and, compiled at
// -O0, the standard library's template instances that they use.
#include <vector>

int fixtureAnswer() { return 42; }

std::vector<int> fixtureDigits(int n) {
    std::vector<int> digits;
    for (; n > 0; n /= 10) digits.push_back(n % 10);
    return digits;
}
