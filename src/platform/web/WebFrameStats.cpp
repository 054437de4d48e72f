/*
 * Keeps the samples in the order they were recorded by sorting a copy for each percentile.
 */
#include "platform/web/WebFrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double WebFrameStats::Percentile(double share) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, rounded up: of 10 samples, 0.5 picks index 4 and 0.99 index 9.
    size_t index = size_t(std::ceil(std::clamp(share, 0.0, 1.0) * double(sorted.size())));
    return sorted[std::min(sorted.size() - 1, index > 0 ? index - 1 : 0)];
}

void WebFrameStats::Print() const {
    if (samples_.empty()) return;
    std::printf("bubblepaws-frame-work frames=%zu drawn=%zu p50=%.2f p99=%.2f max=%.2f ms\n", samples_.size(),
                drawn_, Percentile(0.5), Percentile(0.99), Percentile(1.0));
    std::fflush(stdout);
}
