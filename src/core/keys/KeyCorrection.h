#pragma once
// One correction of an analysis key as the key correction dialog asks for it:
// the key given by the caller, the new key typed, the chosen mode and whether
// the key was corrected.  The dialog shows it; the rules are here.
#include <QString>

#include <functional>

namespace velarin {

class ErrorReporter;
class KeyCorrections;

class KeyCorrection {
public:
    enum class Mode { None, Remove, Eliminate, Replace };

    explicit KeyCorrection(QString key) : m_key(std::move(key)) {}

    const QString& key() const { return m_key; }
    const QString& newKey() const { return m_newKey; }
    void setNewKey(const QString& newKey) { m_newKey = newKey; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool corrected() const { return m_corrected; }

    // Whether the button of `mode` may be pressed: removing and eliminating
    // need a key, replacing also a new key.
    bool modeEnabled(Mode mode) const;

    // What the mode does, shown when it is chosen.
    static QString explanation(Mode mode);
    static const QString kPrompt; // the text before any mode is chosen

    // "&Ok": eliminates or replaces the key through `corrections` as the mode
    // says; removing from the current idea alone, or no mode, changes nothing.
    // Returns whether the key was corrected.  A failure outside the corrections'
    // own reports is reported here.
    bool confirm(KeyCorrections& corrections, ErrorReporter& errors);

    // The same with the two corrections given as functions.
    struct Operations {
        std::function<bool(const QString& key)> eliminate;
        std::function<bool(const QString& key, const QString& newKey)> replace;
    };
    bool confirm(const Operations& operations, ErrorReporter& errors);

private:
    QString m_key;
    QString m_newKey;
    Mode m_mode = Mode::None;
    bool m_corrected = false;
};

} // namespace velarin
