#pragma once

#include <functional>

namespace kvx2serial {

/// The one wait for the instrument: repeats a 1 ms sleep followed by one pass
/// of event processing (so the port reader and the parser run) until done()
/// holds, abort() holds, or count + 2 polls have slept. Shows the wait cursor
/// meanwhile. Returns done() at the end.
bool pollUntil(int count, const std::function<bool()> &done, const std::function<bool()> &abort);

/// Largest line the receive buffer keeps while waiting for its carriage
/// return; instrument lines are well under 2 KiB.
constexpr int kMaxPendingLine = 4096;

} // namespace kvx2serial
