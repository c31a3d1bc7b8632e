#pragma once
// The first-generation overview's model, owned by the central store for the life of the process. It holds no
// state: the page takes its live values from the agent client and its own state. Main thread only.

#include <QObject>

class OverviewModel : public QObject {
    Q_OBJECT
public:
    explicit OverviewModel(QObject* parent = nullptr) : QObject(parent) {}
};
