#pragma once
// The two maintenance commands on the whole base: compaction (cleaning,
// rebuilding of the key table, compact copy of the file or the server's
// VACUUM) and repair (of the file, or the server's consistency check).
#include <QString>
#include <functional>

namespace velarin {

class IdeaBase;

class BaseMaintenance {
public:
    // Rebuilds the key rows of one idea from its Analyse text, as for an idea
    // that did not exist before (installed by the key table).
    using KeyRowsBuilder = std::function<void(const QString& cluq, const QString& analyse)>;

    explicit BaseMaintenance(IdeaBase& base) : m_base(base) {}

    // Saving the current idea before either command (installed by the current idea).
    void setSaveCurrentIdea(std::function<void()> save) { m_saveCurrentIdea = std::move(save); }
    void setKeyRowsBuilder(KeyRowsBuilder builder) { m_buildKeyRows = std::move(builder); }
    // Reopening with every per-base setting after a repair; by default the base is only opened again.
    void setReopenWithOptions(std::function<bool()> reopen) { m_reopenWithOptions = std::move(reopen); }

    // "&Compacter la base d'idées".  Returns whether the base was compacted.
    bool compactBase();
    // "&Réparer la base d'idées" (ask true).
    void repairBase(bool ask);

private:
    bool confirm(const QString& question);
    void clean();
    void rebuildKeyTable();
    void compactFile();

    IdeaBase& m_base;
    std::function<void()> m_saveCurrentIdea;
    KeyRowsBuilder m_buildKeyRows;
    std::function<bool()> m_reopenWithOptions;
};

} // namespace velarin
