/*
 * Gives QML access to the account page's pure layout rules and symbol glyphs, and builds a fresh
 * page state for each showing. The widths are forwarded unchanged, so the numbers live in one
 * place.
 */
#include "AccountContentLooks.h"

#include "Account/Views/AccountContentRules.h"
#include "Design/V5/V5Icon.h"

AccountContentModels::AccountContentModels(std::function<AccountContentState::Sources()> sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources))
{}

AccountContentState* AccountContentModels::makePage(QObject* owner) const
{
    // Without a sources function the page still works, on empty sources and their fallbacks.
    return new AccountContentState(m_sources ? m_sources() : AccountContentState::Sources{}, owner);
}

double AccountContentLooks::breakpoint() { return AccountContent::kBentoBreakpoint; }

bool AccountContentLooks::isWide(double offered) { return AccountContent::isWide(offered); }

double AccountContentLooks::columnWidth(double offered) { return AccountContent::columnWidth(offered); }

double AccountContentLooks::columnX(double offered) { return AccountContent::columnX(offered); }

QString AccountContentLooks::symbol(const QString& name) { return V5Symbols::text(name); }
