/*
 * Runs both word finders over each sample sentence and compares whole lists, so the order, letter
 * case and kind of apostrophe of the words found count too.
 */
#include "FormsOfAddress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FormsOfAddress, FindWholeWordsOfEachForm)
{
    // An empty list is an expectation as well: that finder must return nothing for the sentence.
    const struct {
        const char* text;
        QStringList familiar;
        QStringList formal;
    } cases[] = {
        {"Tes fichiers et ta session, comme tu les as laissés.", {u"Tes"_s, u"ta"_s, u"tu"_s}, {}},
        {"Il t'avertit et t’en parle ; dis-toi que ton dossier reste.", {u"t'"_s, u"t’"_s, u"toi"_s, u"ton"_s}, {}},
        {"Vos fichiers et votre session : vous les retrouvez.", {}, {u"Vos"_s, u"votre"_s, u"vous"_s}},
        // Words that only hold the letters: température, textes, tel, tester, rendez-vous, Tutoriel.
        {"La température, les textes, un tel test, vos rendez-vous, Tutoriel.", {}, {u"vos"_s}},
    };
    for (const auto& c : cases) {
        // Decoded as UTF-8, so that ’ and accented letters reach the patterns as single
        // characters.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FormsOfAddress::familiarWords(text), c.familiar) << c.text;
        EXPECT_EQ(FormsOfAddress::formalWords(text), c.formal) << c.text;
    }
}
