#pragma once
// Small files that cost a reader far more than their size, as an attacker would send them, and the measures of
// what a reading cost: the peak resident memory of this test process and of the child programs it waited for.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace HostileDocuments {

// A one-page PDF whose content stream, a few kilobytes deflated, lays out `blocks` × 70 lines of text at distinct
// places: its text costs a reader about 20 bytes of memory per byte inflated (3000 blocks: 53 KB, over 2 GB).
QByteArray inflatingTextPdf(int blocks);
// A one-page PDF whose content saves the graphics state `depth` times before drawing one word (1,000,000: 4.5 KB,
// about 1 GB to read its text and 5 GB to draw it).
QByteArray deepStatePdf(int depth);
// A one-page PDF of `depth` nested forms, each drawing the next twice: 2^depth words drawn from a few kilobytes
// (20: minutes of work, little memory).
QByteArray fanOutPdf(int depth);
// A one-page PDF with one line of text.
QByteArray plainPdf(const QByteArray& words);

// A valid PNG of `width` × `height` transparent 8-bit RGBA pixels, its rows deflated once and the same bytes
// written again for each row, so that a file of about width × height / 250 bytes is written at once; decoding it
// reads every pixel (30000 × 30000: 3.5 MB, about 10 s).
bool writeBlankPng(const QString& path, std::uint32_t width, std::uint32_t height);

// The peak resident memory of this process since the last reset, and that reset (the kernel's high-water mark).
std::int64_t ownPeakKilobytes();
void resetOwnPeak();
// The largest peak resident memory of any child this process waited for, since it started.
std::int64_t childrenPeakKilobytes();

}  // namespace HostileDocuments
