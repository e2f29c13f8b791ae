#pragma once
// The watchdog of running script calls: a thread of its own looks at every call in progress some fifty
// times a second, so that a call whose time is up stops soon even while its time goes into one long
// library function or the collector, where the instruction hook does not run.
namespace zenk {

class CBrushScript;

/// Watches `script`'s running call until `UnwatchScript`, which returns only when the watchdog is done
/// with it.
void WatchScript(CBrushScript& script);
void UnwatchScript(CBrushScript& script);

}  // namespace zenk
