/*
 * Exits with 0 only when the counts, 1 + 2, make 3.
 */
#include <cstddef>

std::size_t statusCount();
std::size_t installedCount();

int main() { return statusCount() + installedCount() == 3 ? 0 : 1; }
