// A timed change of node attributes in the sprite scene graph, stepped by the render box's frame
// tick. Plain C++.
//
// Every motion here is an interval (MotionInterval); this base is what a MotionController holds.
#pragma once

class Motion {
 public:
  virtual ~Motion() = default;

  bool finished() const { return finished_; }

  // Advances by dt seconds.
  virtual void step(double dt) = 0;
  // Applies the motion at progress t in [0, 1] (after any curve).
  virtual void update(double t) = 0;

 protected:
  void setFinished() { finished_ = true; }

 private:
  bool finished_ = false;
};
