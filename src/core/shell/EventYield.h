#pragma once
// Letting the pending events run once, from inside a long operation.
namespace velarin {

// Runs the events waiting in the event loop once.  Does nothing when called again
// while those events run (an event handler that yields in turn), so that events
// are never handled inside one another's handlers.
void yieldOnce();

// True while yieldOnce() is running the pending events.
bool yieldingEvents();

} // namespace velarin
