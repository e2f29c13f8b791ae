#pragma once
// The fork-join helper that runs all parallel work of the program. `RunWorkers` returns only when every
// job has finished; its threads are kept between calls. Jobs write only their own rows, tiles or bands,
// so nothing here locks the caller's data.
#include <cstdint>
#include <functional>

namespace zenk {

/// Number of processors the program may use (at least 1).
int GetProcessorCount();

/// Runs `job(0)` .. `job(count - 1)`, spread over at most `threads` threads (0 = one per processor), and
/// returns when all are done. The calling thread takes part. A call from inside a job runs its jobs on
/// the calling thread, so nesting never deadlocks. The first exception a job throws is rethrown here
/// after the others have finished.
void RunWorkers(int count, const std::function<void(int)>& job, int threads = 0);

}  // namespace zenk
