#pragma once

#include <functional>

namespace kvx2serial {

/// The one wait for the instrument: repeats a 1 ms sleep followed by one pass
/// of event processing (so the port reader and the parser run) until done()
/// holds, abort() holds, or count + 2 polls have slept. Shows the wait cursor
/// meanwhile. Returns done() at the end.
bool pollUntil(int count, const std::function<bool()> &done, const std::function<bool()> &abort);

} // namespace kvx2serial
