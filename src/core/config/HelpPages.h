#pragma once
// The program's help: HTML pages installed with it.  Each page names, in its
// head, its title, its keywords (meta "keywords", separated by commas), the
// help contexts it answers (meta "velarin-context") and the windows it
// describes (meta "velarin-windows", their object names), so that the index,
// the keyword search, a context number and F1 all find their page.
#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

struct HelpTopic {
    QString keyword;
    QString title;
    QString file; // full path of the page
};

class HelpPages {
public:
    // Reads the pages of a folder; a folder without pages gives an empty help.
    explicit HelpPages(const QString& directory);

    // The folder of the installed help: $VELARIN_HELP_DIR, else share/velarin/help
    // beside the program's folder, else the folder the build installs to, else
    // the pages of the source tree; empty when none holds an index.
    static QString findDirectory();

    bool isEmpty() const { return m_pages.isEmpty(); }
    QString indexPage() const;
    // Every keyword with its page, sorted by keyword.
    QList<HelpTopic> topics() const;
    // The topics whose keyword or page title holds the text typed, anywhere in
    // them, letter case and accents ignored, those whose keyword begins with
    // it first; every topic for an empty text.
    QList<HelpTopic> search(const QString& partial) const;
    // The page of a help context; the index when no page answers it.
    QString pageForContext(int context) const;
    // The page that describes a window (by object name); the index when none does.
    QString pageForWindow(const QString& objectName) const;

    static constexpr const char* kIndexFile = "index.html";

private:
    struct Page {
        QString file;
        QString title;
        QStringList keywords;
        QStringList contexts;
        QStringList windows;
    };
    static Page readPage(const QString& file);

    QString m_directory;
    QList<Page> m_pages;
};

} // namespace velarin
