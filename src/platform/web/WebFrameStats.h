#pragma once
#include <cstddef>
#include <vector>

// The time each frame's work took (game update and drawing, not the wait for the next frame),
// printed when a run ends as one console line for measurements:
// "bubblepaws-frame-work frames=N drawn=D p50=… p99=… max=… ms".
class WebFrameStats {
  public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    size_t count() const { return samples_.size(); }
    double At(size_t index) const { return samples_[index]; }
    // A frame whose picture changed and was drawn (the others cost no drawing).
    void NoteDrawn() { ++drawn_; }
    size_t drawn() const { return drawn_; }
    // The given share (0..1) of frames took at most this long.
    double Percentile(double share) const;
    void Print() const;

  private:
    std::vector<double> samples_;
    size_t drawn_ = 0;
};
