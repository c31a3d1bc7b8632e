#include "V5ChampDeDureeVue.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;

// The callbacks queue their signals until the rule has finished with the field: the state is then whole when
// receivers read it, and they get the calls in the rule's order.
V5ChampDeDureeVue::V5ChampDeDureeVue(QObject* parent)
    : QObject(parent),
      m_champ([this](double secondes) { m_aEmettre.push_back([this, secondes] { emit surLancer(secondes); }); },
              [this](bool actif) { m_aEmettre.push_back([this, actif] { emit surSaisie(actif); }); })
{}

QFont V5ChampDeDureeVue::police() { return V5Type::bodyStrong(); }

QFont V5ChampDeDureeVue::symboleDuBouton()
{
    // The icon font's glyphs fill about five sixths of their em.
    const QFont texte = V5Type::bodyStrong();
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), texte.pixelSize() * 1.2, QFont::Normal);
}

QString V5ChampDeDureeVue::glypheDuBouton() { return V5Symbols::text(u"arrow.forward.circle.fill"); }

void V5ChampDeDureeVue::apres(const QString& avant, bool actifAvant)
{
    // Taken first: a receiver of the change may come back here with an edit of its own.
    std::vector<std::function<void()>> aEmettre;
    aEmettre.swap(m_aEmettre);
    if (avant != m_champ.saisieDuree() || actifAvant != m_champ.saisieActive()) emit etatChanged();
    for (const auto& emission : aEmettre) emission();
}

void V5ChampDeDureeVue::changerLeTexte(const QString& texte)
{
    const QString avant = m_champ.saisieDuree();
    m_champ.changerLeTexte(texte);
    apres(avant, m_champ.saisieActive());
}

void V5ChampDeDureeVue::changerLeFocus(bool actif)
{
    const bool actifAvant = m_champ.saisieActive();
    m_champ.changerLeFocus(actif);
    apres(m_champ.saisieDuree(), actifAvant);
}

void V5ChampDeDureeVue::lancerLaSaisie()
{
    const QString avant = m_champ.saisieDuree();
    const bool actifAvant = m_champ.saisieActive();
    m_champ.lancerLaSaisie();
    apres(avant, actifAvant);
}

void V5ChampDeDureeVue::annuler()
{
    const QString avant = m_champ.saisieDuree();
    const bool actifAvant = m_champ.saisieActive();
    m_champ.annuler();
    apres(avant, actifAvant);
}
