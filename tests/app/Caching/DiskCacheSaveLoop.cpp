// Saves one cache entry in "<XDG cache home>/com.orvanel.app" again and again, several saves in flight at a
// time, until it is killed. After each batch has landed it prints one line, so a parent knows that a whole
// entry exists.

#include "Caching/DiskCache.h"

#include "CacheSample.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (int round = 0;; ++round) {
        for (int i = 0; i < 4; ++i) {
            // Sizes change from save to save, so a torn file could not pass for a whole one.
            const int count = 500 + (round * 4 + i) % 700;
            DiskCache::save(makeCacheSample(count, 40, count, Date(round)), DiskCache::Key::storage);
        }
        DiskCache::waitForPendingSaves();
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}
