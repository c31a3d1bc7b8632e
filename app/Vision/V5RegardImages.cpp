/*
 * Turns the figures of an image reading into French sentences and compares two readings. The
 * opening sentence is present whenever an image was examined; labels, faces and words each add
 * theirs only when there is something to tell, in that fixed order.
 */
#include "V5RegardImages.h"

#include "CountText.h"

using namespace Qt::StringLiterals;

QStringList V5RegardImages::enPhrases() const
{
    if (examinees < 1) return {};
    QStringList sentences;

    QString first = u"Orvanel a ouvert les images elles-mêmes : "_s;
    // With 3 examined out of 10 the sentence gives both figures, "3 de ses 10 images"; when all
    // were examined, only one.
    if (examinees < total) {
        first += QString::number(examinees) + u" de ses "_s + QString::number(total) + u" images "_s +
                 CountText::form(examinees, u"a été regardée"_s, u"ont été regardées"_s);
    } else {
        first += u"ses "_s + CountText::of(examinees, u"image a été regardée"_s, u"images ont été regardées"_s);
    }
    first += interrompu ? u" (regard écourté par le temps)."_s : u"."_s;
    sentences.push_back(first);

    if (!classes.isEmpty()) {
        QStringList listed;
        // Keeps the first five labels in the order given; nothing is sorted here, so the list must
        // arrive ranked.
        for (qsizetype i = 0; i < classes.size() && i < 5; ++i)
            listed.push_back(classes[i].first + u" ("_s + QString::number(classes[i].second) + u")"_s);
        sentences.push_back(u"Ce que l’analyse d’image y reconnaît : "_s + listed.join(u", "_s) + u"."_s);
    }
    if (avecVisage > 0) {
        sentences.push_back(CountText::of(avecVisage, u"image porte"_s, u"images portent"_s) +
                            u" au moins un visage (compté, jamais identifié)."_s);
    }
    if (!mots.isEmpty())
        sentences.push_back(u"Mots lus sur "_s + QString::number(lues) + u" de ces images : "_s + mots.join(u", "_s) +
                            u"."_s);
    return sentences;
}

bool operator==(const V5RegardImages& a, const V5RegardImages& b)
{
    if (a.examinees != b.examinees || a.total != b.total || a.mots != b.mots || a.classes.size() != b.classes.size())
        return false;
    // Indexing b with a's positions is valid because the sizes were compared above.
    for (qsizetype i = 0; i < a.classes.size(); ++i) {
        if (a.classes[i].first != b.classes[i].first) return false;
    }
    return true;
}
