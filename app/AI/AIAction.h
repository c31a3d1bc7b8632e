#pragma once
// What the assistant may propose. Each action carries one text exactly as the model or the local command parser
// wrote it (a page key, category words, process words, a path); nothing is validated when an action is built.

#include <QString>

struct AIAction {
    enum class Kind { navigate, clean, kill, reveal };

    Kind kind = Kind::navigate;
    QString text;  // navigate: module key; clean: category words; kill: process words; reveal: path

    static AIAction navigate(QString module) { return {Kind::navigate, std::move(module)}; }
    static AIAction clean(QString kind) { return {Kind::clean, std::move(kind)}; }
    static AIAction kill(QString process) { return {Kind::kill, std::move(process)}; }
    static AIAction reveal(QString path) { return {Kind::reveal, std::move(path)}; }

    // Same case and the same text, character for character.
    friend bool operator==(const AIAction&, const AIAction&) = default;
};
