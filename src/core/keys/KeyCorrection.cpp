/*
 * Holds the key correction dialog's state and rules. confirm runs the eliminate or replace
 * operation chosen by the mode; by default these are bound to KeyCorrections. It records whether
 * the operation succeeded and reports any std::exception that comes out of it. Remove and None run
 * nothing here.
 */
#include "core/keys/KeyCorrection.h"

#include "core/keys/KeyCorrections.h"
#include "core/shell/ErrorReporter.h"

#include <exception>

namespace velarin {

const QString KeyCorrection::kPrompt = QStringLiteral("Apputez sur un des bouton à gauche.");

bool KeyCorrection::modeEnabled(Mode mode) const
{
    if (m_key.isEmpty())
        return false;
    // Remove, Eliminate and None need only the key. Replace also needs the new key.
    return mode != Mode::Replace || !m_newKey.isEmpty();
}

QString KeyCorrection::explanation(Mode mode)
{
    switch (mode) {
    case Mode::Remove:
        return QStringLiteral("Retire la clef de l'idée courante seulement. La clef reste inscrite "
                              "dans la liste des clefs d'analyse.");
    case Mode::Eliminate:
        return QStringLiteral("Retire la clef de toutes les idées où elle apparaît. La clef est "
                              "effacée définitivement de la liste des clefs d'analyse et ne sera "
                              "plus utilisée par la suite.");
    case Mode::Replace:
        return QStringLiteral("Retire la clef de toutes les idées où elle apparaît et la remplace "
                              "par la nouvelle valeur. La clef est effacée définitivement de la "
                              "liste des clefs d'analyse et ne sera plus utilisée par la suite.");
    case Mode::None:
        break;
    }
    // Mode::None leaves the switch and gets the prompt.
    return kPrompt;
}

bool KeyCorrection::confirm(KeyCorrections& corrections, ErrorReporter& errors)
{
    // The lambdas hold references to `corrections`, which they use only during this call.
    return confirm({[&](const QString& key) { return corrections.eliminateKey(key); },
                    [&](const QString& key, const QString& newKey) {
                        return corrections.replaceKey(key, newKey);
                    }},
                   errors);
}

bool KeyCorrection::confirm(const Operations& operations, ErrorReporter& errors)
{
    // Reset, so a confirm that does nothing after an earlier success reports false.
    m_corrected = false;
    try {
        // Remove and None match neither branch, so the result stays false. The key checks repeat
        // modeEnabled's for calls made without the dialog.
        if (m_mode == Mode::Eliminate && !m_key.isEmpty())
            m_corrected = operations.eliminate(m_key);
        else if (m_mode == Mode::Replace && !m_key.isEmpty() && !m_newKey.isEmpty())
            m_corrected = operations.replace(m_key, m_newKey);
    } catch (const std::exception& e) {
        // Reached only by exceptions that the operations let through.
        m_corrected = false;
        errors.reportError(errorText(QStringLiteral("Erreur pendant le remplacement d'une clef "
                                                    "d'analyse:"),
                                     QString::fromUtf8(e.what())),
                           true);
    }
    return m_corrected;
}

} // namespace velarin
