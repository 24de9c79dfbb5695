// Quorvane's entry point.
#include <cstdio>
int main() { std::puts("quorvane: starting"); return 0; }
