#pragma once
// The headless document lives with the input dispatcher, since the developer menu's benchmark and test
// windows drive it too.
#include "core/edit/input/bench_doc.h"
