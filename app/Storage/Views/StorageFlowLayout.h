#pragma once
// A container that lays its children at their implicit size in lines, left to right, and starts a new line when
// the next child would pass its width (a child wider than it stays alone on its line, unshrunk). Its implicit
// width is the children's on one line, one trailing spacing included; its implicit height is that of the lines at
// its width.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class StorageFlowLayout : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlowLayout)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
public:
    explicit StorageFlowLayout(QQuickItem* parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double lineSpacing);

signals:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);
    double m_spacing = 0;
    double m_lineSpacing = 0;
};
