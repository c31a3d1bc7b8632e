/*
 * Gives QML the notch group's values and carries out its gestures on the stored settings. Values
 * are worked out from the settings at each read; the object itself remembers only whether the
 * sound list is open and which sound row was last entered. A gesture that writes first checks that
 * the panel is on, then that its argument is valid, and then stores the value. The setters do not
 * announce the change themselves: the settings' own signal comes back through the constructor's
 * connection, so a write made elsewhere refreshes the page the same way.
 */
#include "Settings/Views/V5SettingsNotchGroup.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Timers/V5MemeDeFin.h"
#include "HUD/Timers/V5Minuteur.h"
#include "Screens/CaptureExclusion.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include <array>
#include <cassert>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Both keys start with "orvanel.hud.", which the constructor's filter relies on to announce their
// changes.
constexpr const char* kPleinEcran = "orvanel.hud.pleinEcran";
constexpr const char* kCaptures = "orvanel.hud.masquerDesCaptures";
// Same order as the titles in pleinEcranOptions: an index chosen there picks the text stored from
// here, so the two must be changed together.
constexpr std::array<const char16_t*, 3> kConduites{u"toujours", u"siMediaJoue", u"jamais"};

QString texte(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// Empty for a text that names no sound; the callers use this to refuse unknown rows.
std::optional<V5SonDeFin> son(const QString& raw) { return V5SonsDeFin::fromRawValue(raw.toStdString()); }

}  // namespace

// The settings are required and are not owned: nearly every read and write goes through this
// pointer, so they must outlive the group. The prefixes cover the keys the group shows and the
// switches that decide whether the panel is on; a new key outside them would change without the
// page being told.
V5SettingsNotchGroup::V5SettingsNotchGroup(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    assert(m_setup.defaults);
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key.startsWith(u"orvanel.hud."_s) || key.startsWith(u"orvanel.ui.v5"_s) ||
            key == u"orvanel.floatingWidget.enabled"_s)
            emit changed();
    });
}

QString V5SettingsNotchGroup::stored(const char* key) const
{
    // A key never written reads as empty text, which for the screen means the automatic choice.
    return QString::fromStdString(m_setup.defaults->stringValue(key).value_or(std::string()));
}

QVariantList V5SettingsNotchGroup::modules() const
{
    const QString retires = stored(V5ChoixDesModules::kCle);
    QVariantList tiles;
    for (const V5ModuleDeLEncoche module : V5ModulesDeLEncoche::tous)
        tiles.push_back(QVariantMap{
            {u"raw"_s, V5ModulesDeLEncoche::rawValue(module)},
            {u"titre"_s, V5ModulesDeLEncoche::titre(module)},
            {u"explication"_s, V5ModulesDeLEncoche::explication(module)},
            {u"icon"_s, static_cast<int>(V5ModulesDeLEncoche::glyphe(module))},
            {u"removable"_s, module != V5ModuleDeLEncoche::tableauDeBord},
            {u"isOn"_s, !V5SettingsNotch::retire(retires, module)},
        });
    return tiles;
}

bool V5SettingsNotchGroup::avecLeMinuteur() const
{
    return V5SettingsNotch::avecLeMinuteur(stored(V5ChoixDesModules::kCle));
}

void V5SettingsNotchGroup::basculerModule(const QString& raw)
{
    if (!reglable()) return;
    // An unknown name is ignored and leaves the stored choice as it is.
    if (const std::optional<V5ModuleDeLEncoche> module = V5ModulesDeLEncoche::fromRawValue(raw))
        V5SettingsNotch::basculer(*m_setup.defaults, *module);
}

QVariantList V5SettingsNotchGroup::durees() const
{
    const V5MinuteurDurees presets = V5MinuteurDurees::lire(*m_setup.defaults);
    QVariantList fields;
    for (int i = 0; i < 3; ++i) {
        const double secondes = presets.valeurs()[static_cast<std::size_t>(i)];
        // The field shows rounded minutes while the detail is made from the exact seconds: a
        // preset of 90 seconds shows "2 min". The two limits are tested on the rounded value, as
        // in monter and descendre.
        const int m = V5SettingsNotch::minutes(secondes);
        fields.push_back(QVariantMap{
            {u"index"_s, i},
            {u"title"_s, u"Durée "_s + QString::number(i + 1)},
            {u"detail"_s, V5MinuteurDurees::libelle(secondes)},
            {u"minutes"_s, QString::number(m) + u" min"_s},
            {u"canGoUp"_s, m < 720},
            {u"canGoDown"_s, m > 1},
        });
    }
    return fields;
}

void V5SettingsNotchGroup::monter(int index)
{
    if (!reglable()) return;
    if (index < 0 || index > 2) return;
    const V5MinuteurDurees presets = V5MinuteurDurees::lire(*m_setup.defaults);
    const int m = V5SettingsNotch::minutes(presets.valeurs()[static_cast<std::size_t>(index)]);
    // Needed beyond saving a write: a stored preset of 800 minutes would otherwise be brought down
    // to 720 by a press on the up button.
    if (m >= 720) return;
    V5SettingsNotch::ecrireDuree(*m_setup.defaults, index, V5SettingsNotch::monter(m));
}

void V5SettingsNotchGroup::descendre(int index)
{
    if (!reglable()) return;
    if (index < 0 || index > 2) return;
    const V5MinuteurDurees presets = V5MinuteurDurees::lire(*m_setup.defaults);
    const int m = V5SettingsNotch::minutes(presets.valeurs()[static_cast<std::size_t>(index)]);
    // A stored preset of 20 seconds rounds to 0 minutes; without this return, the down button
    // would lengthen it to a full minute.
    if (m <= 1) return;
    V5SettingsNotch::ecrireDuree(*m_setup.defaults, index, V5SettingsNotch::descendre(m));
}

QStringList V5SettingsNotchGroup::pleinEcranOptions() { return {u"Toujours"_s, u"Si un média joue"_s, u"Masquée"_s}; }

int V5SettingsNotchGroup::pleinEcranIndex() const
{
    const std::optional<std::string> value = m_setup.defaults->stringValue(kPleinEcran);
    // A key never written selects the second option, "Si un média joue"; only a stored text
    // matching none of the three gives -1.
    if (!value) return 1;
    for (std::size_t i = 0; i < kConduites.size(); ++i)
        if (QString::fromStdString(*value) == QStringView(kConduites[i])) return static_cast<int>(i);
    return -1;
}

void V5SettingsNotchGroup::setPleinEcran(int index)
{
    if (!reglable()) return;
    if (index < 0 || index > 2) return;
    m_setup.defaults->setString(kPleinEcran,
                                QString::fromUtf16(kConduites[static_cast<std::size_t>(index)]).toStdString());
}

bool V5SettingsNotchGroup::capturesDisponibles() const
{
    // A value given in the setup wins over what the desktop reports, in both directions.
    return m_setup.captureExclusion.value_or(CaptureExclusion::kDisponible);
}

bool V5SettingsNotchGroup::masquerDesCaptures() const { return m_setup.defaults->boolValue(kCaptures).value_or(false); }

QString V5SettingsNotchGroup::capturesDetail()
{
    return u"Ce bureau laisse tout programme lire l’écran : l’encoche ne peut pas s’en retirer"_s;
}

void V5SettingsNotchGroup::basculerCaptures()
{
    if (!reglable()) return;
    // Without the facility the key stays as stored: a switch would promise a privacy not given.
    if (!capturesDisponibles()) return;
    // A key never written counts as false, so the first flip stores true.
    m_setup.defaults->setBool(kCaptures, !masquerDesCaptures());
}

namespace {

std::vector<V5SettingsNotch::SortieDEcran> systemOutputs()
{
    std::vector<V5SettingsNotch::SortieDEcran> sorties;
    for (const DesktopScreenOutput& output : QtDesktopScreens().outputs()) sorties.push_back({output, false});
    return sorties;
}

}  // namespace

// Must go through the same source and filter as ecranIdentifiants: a position in this list is used
// as a position in that one, with the automatic choice first in both.
QStringList V5SettingsNotchGroup::ecranOptions() const
{
    QStringList names{u"Automatique"_s};
    for (const auto& ecran : V5SettingsNotch::ecransDisponibles(m_setup.screens ? m_setup.screens() : systemOutputs()))
        names.push_back(ecran.nom);
    return names;
}

QStringList V5SettingsNotchGroup::ecranIdentifiants() const
{
    QStringList ids{QString()};
    for (const auto& ecran : V5SettingsNotch::ecransDisponibles(m_setup.screens ? m_setup.screens() : systemOutputs()))
        ids.push_back(ecran.uuid);
    return ids;
}

int V5SettingsNotchGroup::ecranIndex() const
{
    // Empty stored text matches the empty first identifier, so the automatic choice gives 0.
    return static_cast<int>(ecranIdentifiants().indexOf(stored(V5EcranPorteur::kCle)));
}

void V5SettingsNotchGroup::setEcran(int index)
{
    if (!reglable()) return;
    // The list is taken once, so the bounds test and the lookup see the same screens even if one
    // is unplugged meanwhile. Index 0 stores empty text.
    const QStringList ids = ecranIdentifiants();
    if (index < 0 || index >= ids.size()) return;
    m_setup.defaults->setString(V5EcranPorteur::kCle, ids[index].toStdString());
}

QString V5SettingsNotchGroup::sonTitre() const
{
    return texte(V5SonsDeFin::titre(V5SonsDeFin::choix(*m_setup.defaults)));
}

QString V5SettingsNotchGroup::sonRegistre() const
{
    return texte(V5SonsDeFin::registre(V5SonsDeFin::choix(*m_setup.defaults)));
}

QVariantList V5SettingsNotchGroup::sons() const
{
    using Famille = V5SonsDeFin::Famille;
    const V5SonDeFin courant = V5SonsDeFin::choix(*m_setup.defaults);
    QVariantList rows;
    for (const Famille famille : V5SonsDeFin::toutesLesFamilles) {
        // Only these two families get a heading row; the sounds of another family would follow
        // without one.
        if (famille == Famille::classique)
            rows.push_back(QVariantMap{{u"kind"_s, u"heading"_s}, {u"text"_s, u"LES CLASSIQUES"_s}});
        if (famille == Famille::maison)
            rows.push_back(QVariantMap{{u"kind"_s, u"heading"_s}, {u"text"_s, u"ORIGINAUX"_s}});
        for (const V5SonDeFin s : V5SonsDeFin::de(famille)) {
            const QString titre = texte(V5SonsDeFin::titre(s));
            const QString registre = texte(V5SonsDeFin::registre(s));
            rows.push_back(QVariantMap{
                {u"kind"_s, u"sound"_s},
                {u"raw"_s, texte(V5SonsDeFin::rawValue(s))},
                {u"titre"_s, titre},
                {u"registre"_s, registre},
                {u"checked"_s, s == courant},
                {u"accessibleName"_s, titre + u", "_s + registre},
            });
        }
    }
    return rows;
}

void V5SettingsNotchGroup::setListeDesSonsOuverte(bool open)
{
    // Setting the same state again emits nothing, so QML is not made to read the list's state for
    // no reason.
    if (m_listeOuverte == open) return;
    m_listeOuverte = open;
    emit listeChanged();
}

void V5SettingsNotchGroup::preview(const QString& raw)
{
    const std::optional<V5SonDeFin> s = son(raw);
    if (s && m_setup.preview) m_setup.preview(*s);
}

// Does not require the panel to be on, since listening writes no setting.
void V5SettingsNotchGroup::survoler(const QString& raw)
{
    if (!son(raw)) return;
    m_survole = raw;
    emit listeChanged();
    const Clock& clock = m_setup.clock ? *m_setup.clock : systemClock();
    // The pending call is not cancelled when another row is entered; it compares names once it
    // runs. Entering A, then B 100 ms later, leaves A's call with nothing to do, and only B is
    // heard. The name is captured by copy because the call outlasts this function.
    clock.callAfter(150ms, this, [this, raw] {
        if (m_survole == raw) preview(raw);
    });
}

void V5SettingsNotchGroup::choisirSon(const QString& raw)
{
    if (!reglable()) return;
    if (!son(raw)) return;
    m_setup.defaults->setString(V5SonsDeFin::kCleDuChoix, raw.toStdString());
    preview(raw);
    // Closing goes through the setter so that listeChanged is emitted.
    setListeDesSonsOuverte(false);
}

QString V5SettingsNotchGroup::memesDetail() const
{
    // Counted at each read; a picture added to the folder emits nothing here, so the line follows
    // at the next `changed`, which redraw can cause.
    return V5SettingsNotch::lesMemes(static_cast<int>(V5MemeDeFin::siennes().size()));
}

void V5SettingsNotchGroup::ouvrirLesMemes()
{
    const std::filesystem::path folder = V5MemeDeFin::dossier();
    std::error_code ignored;
    // create_directories returns true only when it made the folder, so the permissions of an
    // existing one are left alone. The error-code overloads keep a file system failure from
    // throwing, and the path is handed to the opener in any case.
    if (!std::filesystem::exists(folder, ignored) && std::filesystem::create_directories(folder, ignored))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    const QString path = QString::fromStdString(folder.string());
    if (m_setup.openFolder)
        m_setup.openFolder(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QVariantMap V5SettingsNotchGroup::widths(double groupWidth) const
{
    const V5SettingsNotch::Widths w = V5SettingsNotch::widths(groupWidth);
    // The names are what QML reads the values by, so renaming one here means renaming it there.
    return {
        {u"inner"_s, w.inner},
        {u"row"_s, w.row},
        {u"tile"_s, w.tile},
        {u"field"_s, w.field},
        {u"half"_s, w.half},
        {u"rowsSideBySide"_s, w.rowsSideBySide},
        {u"tilesInARow"_s, w.tilesInARow},
        {u"fieldsSideBySide"_s, w.fieldsSideBySide},
        {u"halvesSideBySide"_s, w.halvesSideBySide},
    };
}

bool V5SettingsNotchGroup::reglable() const { return V5FeatureFlag::notchPanelIsOn(*m_setup.defaults); }

QString V5SettingsNotchGroup::panneauEteint() const
{
    // No line to show becomes empty text, as the property is a plain string.
    return V5SettingsNotch::panneauEteint(*m_setup.defaults).value_or(QString());
}
