#pragma once
// The automatic key analysis of the current idea: its title, text, chosen
// classification values and reference give its key list; a key that is a
// listed value of an empty classification field fills that field.
#include <QString>

namespace velarin {

class IdeaWorkspace;

class IdeaAnalysis {
public:
    explicit IdeaAnalysis(IdeaWorkspace& ws) : m_ws(ws) {}

    // Puts the analysed key list into the key list box.  When the idea's list
    // was edited by hand, or (interactive) the new list is shorter, asks first
    // whether to overwrite it (Yes), merge the old keys in (No) or keep it.
    void analyseIdea(bool interactive);
    // Fills at most one empty classification field whose value list holds one
    // of the keys.
    void autoClassify(const QString& keyList);

    // The text of the idea's documentary reference, for the analysis; unset: none.
    QString (*referenceText)(IdeaWorkspace& ws, const QString& reference) = nullptr;

private:
    // The keys of the idea's title, text, chosen classification values and
    // reference, under the busy state.
    QString analysedKeys();
    QString classificationKeys(const QString& keys);
    void setKeyList(const QString& keys);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
