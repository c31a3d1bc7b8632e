#pragma once
// The animated mascot: the owl GIFs among the program's resources (":/mascot/<name>.gif"), the item that shows one
// (the bridge under AnimatedGIFView), and what the thinking indicator and the loading panel bind to.
// Main thread only.

#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QMovie>
#include <QObject>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace MascotResources {
// The resource file of a mascot name ("orvanel-animated-dark-128").
QString file(const QString& name);
bool exists(const QString& name);
// The thinking indicator's resource for an appearance.
QString thinkingName(bool isDark);
// How many GIF files the views have opened since the program started.
int filesRead();
namespace Testing {
// Resources are looked up in `folder` ("<folder>/<name>.gif") instead of the program's own; empty restores them.
void setFolder(const QString& folder);
}  // namespace Testing
}  // namespace MascotResources

// The loops an animated picture plays before it rests: told each frame it shows, it says when the picture comes
// back to its first frame for the kLoops-th time, where it then stays until it is started again.
class AnimationLoops {
public:
    static constexpr int kLoops = 3;
    void restart() { m_completed = 0; }
    bool restsAt(int frame) { return frame == 0 && ++m_completed >= kLoops; }

private:
    int m_completed = 0;
};

// Shows one mascot GIF scaled to fit a `size` x `size` square, centred, animated or still. The file of a name is
// read once: a later update with the same name only switches the animation and the size, also after a failed
// read (missing or unreadable: the square stays as it was, empty at first). An animated picture plays a few loops
// (AnimationLoops) and rests on its first frame until it is asked to play again; it plays only while `seen` (on
// screen in the active window), and picks up its loops afresh each time it is seen again.
class GIFImageView : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool animates READ animates WRITE setAnimates NOTIFY animatesChanged)
    Q_PROPERTY(bool seen READ seen WRITE setSeen NOTIFY seenChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // Corners of the shown picture rounded to this radius; 0 leaves them square.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    // A glow of this colour around the picture's opaque parts, blurred over `glowRadius` points; none while the
    // colour is transparent. The item needs room around the picture for it: the picture stays centred.
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor NOTIFY glowChanged)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowChanged)
public:
    explicit GIFImageView(QQuickItem* parent = nullptr);
    ~GIFImageView() override;
    QString name() const { return m_name; }
    void setName(const QString& name);
    double size() const { return m_size; }
    void setSize(double size);
    bool animates() const { return m_animates; }
    void setAnimates(bool animates);
    bool seen() const { return m_seen; }
    void setSeen(bool seen);
    bool hasImage() const { return m_movie != nullptr; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    std::optional<QString> loadedName() const { return m_loadedName; }
    QColor glowColor() const { return m_glowColor; }
    void setGlowColor(const QColor& colour);
    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);

    // The glow of a picture: its alpha in `colour` (whose own alpha scales it), blurred about `radius` pixels,
    // on an image larger than the picture by `margin` pixels on each side.
    static QImage glowOf(const QImage& picture, const QColor& colour, double radius, int margin);

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void sizeChanged();
    void animatesChanged();
    void seenChanged();
    void imageChanged();
    void cornerRadiusChanged();
    void glowChanged();

protected:
    void componentComplete() override;

private:
    void update_();  // the bridge's update: load a new name once, then apply animation and size
    void loadGIF();
    void applyAnimation();
    void applySize();

    QString m_name;
    double m_size = 0;
    double m_cornerRadius = 0;
    QColor m_glowColor = Qt::transparent;
    double m_glowRadius = 0;
    QImage m_glow;  // of the frame below
    int m_glowFrame = -1;
    bool m_animates = true;
    bool m_seen = true;
    std::optional<QString> m_loadedName;
    std::unique_ptr<QMovie> m_movie;
    AnimationLoops m_loops;
    bool m_rests = false;  // the loops are played
    bool m_complete = false;
};

class MascotLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double panelSpacing READ panelSpacing CONSTANT)
    Q_PROPERTY(double spinnerSide READ spinnerSide CONSTANT)
    Q_PROPERTY(QColor captionColor READ captionColor CONSTANT)
    Q_PROPERTY(QFont captionFont READ captionFont CONSTANT)
public:
    using QObject::QObject;
    Q_INVOKABLE static QString thinkingName(bool isDark) { return MascotResources::thinkingName(isDark); }
    Q_INVOKABLE static bool exists(const QString& name) { return MascotResources::exists(name); }
    // The standard spinner is 44 across; a thinking indicator scales it to its size.
    Q_INVOKABLE static double spinnerScale(double size) { return size / kSpinnerSide; }
    static constexpr double kSpinnerSide = 44;
    static double panelSpacing() { return 10; }
    static double spinnerSide() { return kSpinnerSide; }
    static QColor captionColor();
    static QFont captionFont();
};
