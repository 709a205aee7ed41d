// Helper of the race test: replaces the given folders by links to an outside
// folder, again and again, until it is told to stop (SIGTERM) or its time is
// up. Prints "go" when it starts and the number of swaps when it ends.
//   tree_swapper <outside> <milliseconds> <seed> <folder>...

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void stop(int) { g_stop = 1; }

long elapsedMs(const timespec &start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    const std::string outside = argv[1];
    const long limit = std::atol(argv[2]);
    unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const std::vector<std::string> folders(argv + 4, argv + argc);
    std::signal(SIGTERM, stop);

    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    std::printf("go\n");
    std::fflush(stdout);
    long made = 0;
    long swaps = 0;
    while (!g_stop && elapsedMs(start) < limit) {
        seed = seed * 1103515245u + 12345u;
        const std::string &victim = folders[(seed >> 8) % folders.size()];
        const std::string moved = victim + ".weg" + std::to_string(made++);
        if (::rename(victim.c_str(), moved.c_str()) == 0 && ::symlink(outside.c_str(), victim.c_str()) == 0)
            ++swaps;
    }
    std::printf("%ld\n", swaps);
    return 0;
}
