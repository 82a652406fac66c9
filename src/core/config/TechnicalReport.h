#pragma once
// The report of the session's technical state that the information window
// shows: the open base and its modes, counts and dates of ideas, the current
// plan and document, the places of the program's files, settings and the
// user's identity.  Each line is a caption, often a tab, and a value; the
// lines come sorted.  A value that cannot be read leaves its line out.
#include <QString>
#include <QStringList>
#include <functional>

namespace velarin {

class IdeaWorkspace;
class Session;

// What the report reads beyond the session and the current idea.
struct ReportSources {
    QString planFile;
    int planLines = 0;
    QString currentDocument;
    QString commandLine;
    QString programDirectory;
};

class TechnicalReport {
public:
    // A line "caption<TAB>value", or "captionvalue" without tab; a value that
    // throws leaves the line out.
    void add(const QString& caption, const std::function<QString()>& value, bool tab = true);
    // The lines in alphabetical order, as the list box shows them.
    QStringList lines() const;

    // The report of a session.
    static QStringList of(Session& session, IdeaWorkspace& ideas, const ReportSources& sources);

private:
    QStringList m_lines;
};

// A number as the report writes it: preceded by a space.
QString reportNumber(qint64 n);

} // namespace velarin
