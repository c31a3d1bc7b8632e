#pragma once
// For the client programs the display tests drive through their standard input: `line` runs for each line read,
// on the event loop's thread, and the event loop ends when the input closes (the test has gone).

#include <QCoreApplication>
#include <QSocketNotifier>

#include <functional>
#include <iostream>
#include <string>

#include <unistd.h>

inline void onEachInputLine(QCoreApplication& application, std::function<void(const std::string&)> line)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &application);
    QObject::connect(input, &QSocketNotifier::activated, &application, [&application, line = std::move(line)] {
        std::string text;
        if (!std::getline(std::cin, text)) {
            application.quit();
            return;
        }
        line(text);
    });
}
