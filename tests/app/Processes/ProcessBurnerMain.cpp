// Burns processor time for the live sampler tests: `process-burner THREADS PERCENT SECONDS` keeps THREADS threads
// each at PERCENT of one processor for SECONDS of wall time, writes "done" and the processor seconds it used, then
// waits for its input to close.
// Each thread paces itself on its own processor time, so a loaded machine delays it rather than lowering its share.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <time.h>

namespace {
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void burn(double share, double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuAtStart = threadCpuSeconds();
    for (;;) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= seconds) return;
        if (threadCpuSeconds() - cpuAtStart < share * elapsed) continue;  // behind: keep spinning
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    const int threads = std::atoi(argv[1]);
    const double share = std::atof(argv[2]) / 100;
    const double seconds = std::atof(argv[3]);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back(burn, share, seconds);
    for (std::thread& worker : workers) worker.join();
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    std::printf("done %.6f\n", static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9);
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
