#pragma once
// What the colour window, which owns the fore and back colours the windows share, asks of a window
// that follows its fore colour. The colour window tells every tool window that is one; such a window
// changes the colours through the colour window, never the other way round.

namespace zenk {

class IColorFollower {
 public:
  /// The fore colour changed; `clearMarks` also drops what marked the colour chosen before.
  virtual void FollowForeColor(bool clearMarks) = 0;

 protected:
  IColorFollower() = default;
  IColorFollower(const IColorFollower&) = default;
  IColorFollower& operator=(const IColorFollower&) = default;
  ~IColorFollower() = default;
};

}  // namespace zenk
