#pragma once
// Every key the program keeps in the system profile (section "Velarin") and in
// the per-base settings file IDEES.ini, with its default.  AppSettings reads
// and writes them; see AppSettings.h.
#include <QStringView>
#include <QtGlobal>

#include <array>

namespace velarin {

// How the default of a per-base key is made.
enum class BaseDefault {
    Text,              // the text given ("~/" at its start is the home directory)
    Now,               // the current date and time, as a day count
    BaseDirectoryFile, // the file named by the text, in the base directory
};

struct BaseKey {
    QStringView section;
    QStringView key;
    QStringView defaultValue;
    BaseDefault kind = BaseDefault::Text;
};

struct ProfileIntKey {
    QStringView key;
    qint16 defaultValue;
};

inline constexpr int kProfileStringMax = 79;   // longest profile text read
inline constexpr int kUnlimitedLength = -1;

struct ProfileTextKey {
    QStringView key;
    QStringView defaultValue; // "~/" at its start is the home directory
    int maxLength = kProfileStringMax;
};

namespace ProfileKeys {
inline constexpr ProfileIntKey Tracker{u"Tracker", 0};
inline constexpr ProfileIntKey Sonnerie{u"Sonnerie", 0};
inline constexpr ProfileIntKey SaveTime{u"SaveTime", 100};
inline constexpr ProfileTextKey WordVersion{u"WordVersion", u"6"};
// A directory cut at 79 characters would name another directory: read whole.
inline constexpr ProfileTextKey IniPath{u"INI-PATH", u"~/Velarin", kUnlimitedLength};
inline constexpr ProfileIntKey MenusComplets{u"MenusComplets", 0};
inline constexpr ProfileTextKey DerniereSession{u"Dernière session", u""};
inline constexpr std::array<ProfileTextKey, 4> Plan{{
    {u"Plan1", u""}, {u"Plan2", u""}, {u"Plan3", u""}, {u"Plan4", u""}}};
} // namespace ProfileKeys

namespace BaseKeys {

namespace Donnees {
inline constexpr QStringView kSection = u"Données";
inline constexpr BaseKey DbName{kSection, u"DbName", u"IDEES"};
inline constexpr BaseKey Connect{kSection, u"Connect", u""};
inline constexpr BaseKey ChampsPresentes{kSection, u"ChampsPrésentés",
                                         u"Idée.Cluq,Idée.Titre,DteMaj"};
inline constexpr BaseKey GrilleNombreMaxLignes{kSection, u"GrilleNombreMaxLignes", u" 200"};
inline constexpr BaseKey AvantDate{kSection, u"AvantDate", u"", BaseDefault::Now};
inline constexpr BaseKey ApresDate{kSection, u"AprèsDate", u"32874"}; // 1 January 1990
inline constexpr BaseKey RefPresenteNbClef{kSection, u"RefPresenteNbClef", u"5"};
inline constexpr BaseKey FichierClip{kSection, u"FichierClip", u""};
inline constexpr BaseKey TableReferences{kSection, u"TableRéférences", u"Référence"};
inline constexpr BaseKey ClefAuto{kSection, u"ClefAuto", u"-1"};
inline constexpr BaseKey SQLStatement{kSection, u"SQLStatement", u""};
} // namespace Donnees

namespace Protection {
inline constexpr QStringView kSection = u"Protection";
inline constexpr std::array<BaseKey, 10> Mention{{
    {kSection, u"Mention0", u"Non protégé"},
    {kSection, u"Mention1", u"Reservé industrie"},
    {kSection, u"Mention2", u"Confidentiel industrie"},
    {kSection, u"Mention3", u"Confidentiel personnel"},
    {kSection, u"Mention4", u""},
    {kSection, u"Mention5", u""},
    {kSection, u"Mention6", u""},
    {kSection, u"Mention7", u""},
    {kSection, u"Mention8", u""},
    {kSection, u"Mention9", u""},
}};
} // namespace Protection

namespace Analyse {
inline constexpr QStringView kSection = u"Analyse";
inline constexpr BaseKey AnalyseClassement{kSection, u"AnalyseClassement", u""};
inline constexpr BaseKey AnalyseReference{kSection, u"AnalyseRéférence", u"0"};
inline constexpr BaseKey LongMinClef{kSection, u"LongMinClef", u"4"};
inline constexpr BaseKey RetireS{kSection, u"RetireS", u"0"};
inline constexpr BaseKey InitialeMaj{kSection, u"InitialeMaj", u"0"};
inline constexpr BaseKey ToutMaj{kSection, u"ToutMaj", u"-1"};
} // namespace Analyse

namespace Plans {
inline constexpr BaseKey PlanAuto{u"Plans", u"PlanAuto", u""};
} // namespace Plans

namespace Texte {
inline constexpr QStringView kSection = u"Texte";
inline constexpr BaseKey DefautDoc{kSection, u"DefautDoc", u"DEFAUT.DOC",
                                   BaseDefault::BaseDirectoryFile};
// Options of the send-to dialog, written by it.
inline constexpr BaseKey AvecProt{kSection, u"AvecProt", u""};
inline constexpr BaseKey AvecNumLeg{kSection, u"AvecNumLeg", u""};
inline constexpr BaseKey ForceNormal{kSection, u"ForceNormal", u""};
inline constexpr BaseKey PasDeTexte{kSection, u"PasDeTexte", u""};
inline constexpr BaseKey IdeeCluq{kSection, u"IdéeCluq", u""};
inline constexpr BaseKey ClefsGerees{kSection, u"ClefsGérées", u""};
inline constexpr BaseKey RefIdee{kSection, u"RefIdée", u""};
inline constexpr BaseKey RefIdeeDetail{kSection, u"RefIdéeDétail", u""};
inline constexpr BaseKey Objet{kSection, u"Objet", u""};
// A document open in the person's LibreOffice receives the ideas there.
inline constexpr BaseKey InsererLibreOffice{kSection, u"InsérerLibreOffice", u""};
} // namespace Texte

namespace ImportExport {
inline constexpr QStringView kSection = u"ImportExport";
inline constexpr BaseKey DbName{kSection, u"DbName", u"IDEES.MDB"};
// No drive letters here: the exchange directory starts at the home directory.
inline constexpr BaseKey ImpExDrive{kSection, u"ImpExDrive", u"~/"};
inline constexpr BaseKey Connect{kSection, u"Connect", u""};
} // namespace ImportExport

namespace Dynagrid {
inline constexpr QStringView kSection = u"Dynagrid";
inline constexpr BaseKey SQLStatement{kSection, u"SQLStatement", u""};
inline constexpr BaseKey SQLWindowHeight{kSection, u"SQLWindowHeight", u"3000"};
inline constexpr BaseKey SQLWindowWidth{kSection, u"SQLWindowWidth", u"5370"};
inline constexpr BaseKey SQLWindowTop{kSection, u"SQLWindowTop", u"0"};
inline constexpr BaseKey SQLWindowLeft{kSection, u"SQLWindowLeft", u"0"};
inline constexpr BaseKey MontreTable{kSection, u"MontreTable", u"0"};
} // namespace Dynagrid

namespace Similitude {
inline constexpr QStringView kSection = u"Similitude";
inline constexpr BaseKey SelectMin{kSection, u"SelectMin", u"75"};
inline constexpr BaseKey SelectMax{kSection, u"SelectMax", u"95"};
inline constexpr BaseKey Mode{kSection, u"Mode", u"Pondéré"};
inline constexpr BaseKey Generaliser{kSection, u"Généraliser", u"-1"};
inline constexpr BaseKey TauxNonGeneral{kSection, u"TauxNonGénéral", u"10"};
inline constexpr BaseKey Minimum{kSection, u"Minimum", u"0"};
inline constexpr BaseKey MinCoeff{kSection, u"MinCoeff", u"2"};
inline constexpr BaseKey ListeMaxNb{kSection, u"ListeMaxNb", u"50"};
} // namespace Similitude

namespace Tavole {
inline constexpr QStringView kSection = u"Tavole";
inline constexpr BaseKey AppName{kSection, u"AppName", u""};
inline constexpr BaseKey Topic{kSection, u"Topic", u"system"};
inline constexpr BaseKey WhereIsTavole{kSection, u"WhereIsTavole", u""};
} // namespace Tavole

namespace Sauvegarde {
inline constexpr QStringView kSection = u"Sauvegarde";
inline constexpr BaseKey Automatique{kSection, u"Automatique", u"-1"};
inline constexpr BaseKey Quotidiennes{kSection, u"Quotidiennes", u"7"};
inline constexpr BaseKey Hebdomadaires{kSection, u"Hebdomadaires", u"4"};
inline constexpr BaseKey Dossier{kSection, u"Dossier", u"Sauvegardes"};
} // namespace Sauvegarde

} // namespace BaseKeys

} // namespace velarin
