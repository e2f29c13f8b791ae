#pragma once
// A group of the brush list: a collapsible header under which the brushes that carry its index are
// listed. The groups are kept in order beside the brush list; a brush's group is an index into them.
#include <string>

namespace zenk {

struct CBrushListGroup {
  /// The group's brushes are listed under its header (a new group starts open).
  bool expand = true;
  std::u16string name;
};

}  // namespace zenk
