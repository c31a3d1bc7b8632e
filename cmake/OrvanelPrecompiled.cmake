# Precompiled headers: the standard library, Qt and GoogleTest headers that most sources include, parsed once per
# library instead of once per source. The test programs share two precompiled headers (plain and with views) made
# by two small holder libraries. A source must still include what it uses: the lists only save parsing time.
# GCC uses a precompiled header only where every macro defined when it was made is defined alike, and where no
# macro it tested is defined now and was not then; -Winvalid-pch (an error in CI) says when that fails.

set(ORVANEL_PCH_STD
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
set(ORVANEL_PCH_QTCORE
    <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QHash> <QtCore/QList>
    <QtCore/QLocale> <QtCore/QMetaObject> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl> <QtCore/QVariant>)
set(ORVANEL_PCH_QTGUI <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QPainter>)
set(ORVANEL_PCH_QTQUICK
    <QtQml/QQmlComponent> <QtQml/QQmlEngine> <QtQmlIntegration/QtQmlIntegration> <QtQuick/QQuickItem>
    <QtQuick/QQuickPaintedItem> <QtQuick/QQuickWindow>)
# QtTest's headers are left out: they change with the Qt modules a program links (QT_GUI_LIB...), which differ
# between test programs.
set(ORVANEL_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h> <QtCore/QTemporaryDir> <fstream> <thread>)

# orvanel_precompile(<target> <list variable names...>)
function(orvanel_precompile target)
    if(NOT ORVANEL_PCH)
        return()
    endif()
    set(headers)
    foreach(list IN LISTS ARGN)
        list(APPEND headers ${${list}})
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
