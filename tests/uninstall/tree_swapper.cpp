// Helper of the race tests, a process of its own. It runs until it is told
// to stop (SIGTERM) or its time is up, prints "go" when it starts and the
// number of swaps when it ends.
//   tree_swapper <outside> <milliseconds> <seed> <folder>...
//     replaces the folders by links to an outside folder, again and again;
//   tree_swapper --flip <link text> <milliseconds> <folder>
//     turns one folder into a link and back, again and again, and leaves it
//     a folder at the end.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void stop(int)
{
    g_stop = 1;
}

long elapsedMs(const timespec &start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

int flip(const std::string &linkText, long limit, const std::string &folder)
{
    const std::string away = folder + ".weg";
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    std::printf("go\n");
    std::fflush(stdout);
    long swaps = 0;
    unsigned seed = 1;
    // Each state lasts a little while, so that a check can see one and the
    // step after it the other.
    const auto linger = [&seed] {
        seed = seed * 1103515245u + 12345u;
        const timespec pause{0, static_cast<long>((seed >> 8) % 100) * 1000};
        ::nanosleep(&pause, nullptr);
    };
    while (!g_stop && elapsedMs(start) < limit) {
        if (::rename(folder.c_str(), away.c_str()) != 0)
            return 1;
        if (::symlink(linkText.c_str(), folder.c_str()) == 0) {
            ++swaps;
            linger();
            ::unlink(folder.c_str());
        }
        if (::rename(away.c_str(), folder.c_str()) != 0)
            return 1;
        linger();
    }
    std::printf("%ld\n", swaps);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGTERM, stop);
    if (argc == 5 && std::string(argv[1]) == "--flip")
        return flip(argv[2], std::atol(argv[3]), argv[4]);
    if (argc < 5)
        return 2;
    const std::string outside = argv[1];
    const long limit = std::atol(argv[2]);
    unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const std::vector<std::string> folders(argv + 4, argv + argc);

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
