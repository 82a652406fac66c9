#pragma once
// Files on the way between the program and the companion program of objects.
#include <QString>

namespace velarin {

class ObjectFiles {
public:
    // Programs and desktop launchers: they are never opened as objects.
    static bool isRefused(const QString& file);
    // The first line of an answer file, without its line end; empty when the
    // file is missing or empty.
    static QString firstLine(const QString& path);
    // A new base names the desktop's program as its companion program, unless
    // its settings file already names one.
    static void writeNewBaseDefaults(const QString& baseDirectory);

    static inline const QString kDesktopProgram = QStringLiteral("xdg-open");
};

} // namespace velarin
