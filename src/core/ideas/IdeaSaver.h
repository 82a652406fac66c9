#pragma once
// Saving the current idea: the automatic analysis (which may ask a question),
// then one transaction that makes a provisional identifier permanent, writes
// the idea's row and rewrites its key rows.
#include <QString>

namespace velarin {

class IdeaWorkspace;
class TableCursor;

class IdeaSaver {
public:
    explicit IdeaSaver(IdeaWorkspace& ws) : m_ws(ws) {}

    // True when there was nothing to save or the save succeeded; false
    // (reported) when it failed.  A new identifier that another idea already
    // carries is replaced by a freshly drawn one, up to kIdentifierAttempts times.
    bool saveIdea(TableCursor& rows, bool confirmPoorerKeys, bool updateDate, bool analysisAllowed);

    static constexpr int kIdentifierAttempts = 8;

private:
    enum class Outcome { Saved, EditRefused, DuplicateId };
    Outcome saveOnce(TableCursor& rows, bool updateDate, bool existed);
    // A save that finds the connection lost tells the person and is tried
    // again at once through a new connection.
    Outcome saveReconnecting(TableCursor& rows, bool updateDate, bool existed);
    bool finish(bool result);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
