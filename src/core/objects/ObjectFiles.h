#pragma once
// Files on the way between the program and the companion program of objects.
#include <QString>

namespace velarin {

class ObjectFiles {
public:
    // Programs and desktop launchers: they are never opened as objects.
    static bool isRefused(const QString& file);
    // An object's name as a path: a relative name is read in the base's folder,
    // never in the program's working folder; a name with a scheme stays as it is.
    static QString inBase(const QString& name, const QString& baseDirectory);
    // The file an object's path leads to, every link followed; empty, with the
    // reason, for a name with a scheme ("http:", "file:"...) or a missing file.
    static QString target(const QString& path, QString& error);
    // The first line of an answer file, without its line end; empty when the
    // file is missing or empty.
    static QString firstLine(const QString& path);
    // A new base names the desktop's program as its companion program, unless
    // its settings file already names one.
    static void writeNewBaseDefaults(const QString& baseDirectory);

    static inline const QString kDesktopProgram = QStringLiteral("xdg-open");
};

} // namespace velarin
