/*
 * Answers window queries from public fields the test fills in, and turns each write request into a
 * line of text in one list. An application leads through its process identifier to a window, and
 * the window to its corner; a missing entry at either step gives an empty optional. Writes leave
 * the stored corners as they are, so frameTopLeft still reports what the test put there after a
 * move.
 */
#pragma once
// Windows of other applications laid out by the test: which applications run, which is frontmost, their main
// windows with top-left corners, and every write asked for, in order.

#include "Desktop/WindowSnapping.h"

#include <map>
#include <string>

class FakeWindowSnapping final : public WindowSnapping {
public:
    bool isTrusted = true;
    std::vector<RunningApplication> running;
    std::optional<std::int32_t> frontmostPid;
    std::vector<std::int32_t> stackedPids;   // the normal windows' owners, topmost last
    std::map<std::int32_t, Window> windows;  // application pid -> its main window
    std::map<Window, QPointF> topLefts;
    std::optional<QPointF> activeTopLeft;
    bool refuseWrites = false;
    std::vector<std::string> writes;  // "size 720x875", "move 720,25"

    bool trusted() override { return isTrusted; }
    std::vector<RunningApplication> applications() override { return running; }
    std::optional<RunningApplication> frontmostApplication(const std::vector<RunningApplication>& all) override
    {
        for (const RunningApplication& a : all) {
            // An unset frontmostPid matches nothing, and a pid that is not in `all` ends in
            // nullopt too.
            if (frontmostPid && a.processIdentifier == *frontmostPid) return a;
        }
        return std::nullopt;
    }
    std::optional<RunningApplication>
    topmostApplication(const std::vector<RunningApplication>& all,
                       const std::function<bool(const RunningApplication&)>& eligible) override
    {
        // Read from the end, so with stackedPids {10, 20} and both eligible, 20 wins; a pid
        // missing from `all` or turned down by `eligible` gives way to the one below it.
        for (auto pid = stackedPids.rbegin(); pid != stackedPids.rend(); ++pid)
            for (const RunningApplication& a : all)
                if (a.processIdentifier == *pid && eligible(a)) return a;
        return std::nullopt;
    }
    std::optional<Window> mainWindow(const RunningApplication& application) override
    {
        const auto found = windows.find(application.processIdentifier);
        if (found == windows.end()) return std::nullopt;
        return found->second;
    }
    std::optional<QPointF> frameTopLeft(Window window) override
    {
        const auto found = topLefts.find(window);
        if (found == topLefts.end()) return std::nullopt;
        return found->second;
    }
    std::optional<QPointF> activeWindowTopLeft() override { return activeTopLeft; }
    bool resizeFrame(Window, const QSizeF& size) override
    {
        // The casts drop the fraction, so a width of 720.9 is recorded as 720. The entry is added
        // before refuseWrites is looked at: a refused write is listed as well.
        writes.push_back("size " + std::to_string(static_cast<int>(size.width())) + "x" +
                         std::to_string(static_cast<int>(size.height())));
        return !refuseWrites;
    }
    bool moveFrame(Window, const QPointF& p) override
    {
        writes.push_back("move " + std::to_string(static_cast<int>(p.x())) + "," +
                         std::to_string(static_cast<int>(p.y())));
        return !refuseWrites;
    }
};
