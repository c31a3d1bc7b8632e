#include "V5StorageExplorer.h"

#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

V5StorageExplorer::V5StorageExplorer(QObject* parent) : QObject(parent) {}

V5StorageExplorer::~V5StorageExplorer() = default;

void V5StorageExplorer::setEngine(StorageScanEngine* engine)
{
    if (engine == m_engine) return;
    m_state.reset();
    m_engine = engine;
    if (engine) {
        V5StorageExplorerState::Inputs inputs;
        inputs.onTrash = [this](std::vector<StorageItem> items) { emit trash(items); };
        m_state = std::make_unique<V5StorageExplorerState>(*engine, std::move(inputs));
        for (auto signal : {&V5StorageExplorerState::positionChanged, &V5StorageExplorerState::engineChanged,
                            &V5StorageExplorerState::survoleFilChanged, &V5StorageExplorerState::largeurListeChanged,
                            &V5StorageExplorerState::rowsChanged, &V5StorageExplorerState::selectionChanged})
            connect(m_state.get(), signal, this, &V5StorageExplorer::changed);
        m_state->show();
    }
    emit engineChanged();
    emit changed();
}

QVariant V5StorageExplorer::familiesProgress() const
{
    if (!hasFamiliesProgress()) return QVariant::fromValue(V5LoadProgressValue{});
    return QVariant::fromValue(V5LoadProgressValue{*m_engine->familiesProgress()});
}

QString V5StorageExplorer::loadingTitle() const
{
    return m_state ? m_state->loadingTitle() : u"Relevé des dossiers de cet ordinateur"_s;
}

QString V5StorageExplorer::levelName() const { return m_state ? m_state->levelName() : u"Ce disque"_s; }

QString V5StorageExplorer::retourAide() const { return m_state ? m_state->retourAide() : u"Vous êtes à la racine"_s; }

QString V5StorageExplorer::retourLibelle() const { return m_state ? m_state->retourLibelle() : u"Racine"_s; }

QString V5StorageExplorer::chevronRetour() { return V5Symbols::text(u"chevron.left"); }

QString V5StorageExplorer::chevronDeFil() { return V5Symbols::text(u"chevron.right"); }

QVariantList V5StorageExplorer::liens() const
{
    QVariantList list;
    if (!m_state) {
        list << QVariantMap{{u"texte"_s, u"Ce disque"_s}, {u"dernier"_s, true}};
        return list;
    }
    for (const V5LienDeFil& lien : m_state->liens())
        list << QVariantMap{{u"texte"_s, lien.texte}, {u"dernier"_s, lien.dernier}};
    return list;
}

QString V5StorageExplorer::survoleFil() const
{
    return m_state && m_state->survoleFil() ? *m_state->survoleFil() : QString();
}

double V5StorageExplorer::hairline(double devicePixelRatio)
{
    return V5StorageExplorerState::hairline(devicePixelRatio > 0 ? std::optional(devicePixelRatio) : std::nullopt);
}

void V5StorageExplorer::remonter()
{
    if (m_state && m_state->retourActif()) m_state->remonter();
}

void V5StorageExplorer::suivre(int index)
{
    if (!m_state) return;
    const std::vector<V5LienDeFil> liens = m_state->liens();
    if (index < 0 || std::size_t(index) >= liens.size() || liens[std::size_t(index)].dernier) return;
    m_state->suivre(liens[std::size_t(index)]);
}

void V5StorageExplorer::entrerLien(const QString& texte)
{
    if (m_state) m_state->entrerLien(texte);
}

void V5StorageExplorer::quitterLien(const QString& texte)
{
    if (m_state) m_state->quitterLien(texte);
}

void V5StorageExplorer::reportListWidth(double width)
{
    if (m_state) m_state->reportListWidth(width);
}

void V5StorageExplorer::touche(const QString& key)
{
    if (!m_state) return;
    if (key == u"up")
        m_state->toucheHaut();
    else if (key == u"down")
        m_state->toucheBas();
    else if (key == u"left")
        m_state->toucheGauche();
    else if (key == u"right")
        m_state->toucheDroite();
    else if (key == u"return")
        m_state->toucheRetour();
    else if (key == u"delete")
        m_state->toucheEffacer();
}

QFont V5StorageExplorer::titreFont() { return OrvanelControlLooks::face(24, QFont::Bold, false, -0.74); }

QFont V5StorageExplorer::lienFont() { return V5Type::body(); }

QFont V5StorageExplorer::lienSurvoleFont()
{
    QFont font = V5Type::body();
    font.setUnderline(true);
    return font;
}

QFont V5StorageExplorer::retourFont()
{
    QFont font = OrvanelControlLooks::symbol(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont V5StorageExplorer::filFont()
{
    QFont font = OrvanelControlLooks::symbol(10);
    font.setWeight(QFont::DemiBold);
    return font;
}
