#pragma once
// Looking at one image on this machine: a reduced picture, the labels and faces seen in it, and the lines of text
// read in it. One instance serves one thread at a time (the engines behind it keep per-instance state).

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct ReducedImage {
    QImage image;                // at most 1024 pixels on its longer side, orientation applied
    QSize originalSize;          // of the full image, as stored
    bool hasCameraMake = false;  // the file names the camera that took it
};

struct ImageLabel {
    QString identifier;
    float confidence = 0;  // 0 to 1
};

struct ImageObservations {
    std::vector<ImageLabel> labels;  // most confident first
    int faces = 0;                   // counted, never identified
};

class ImageAnalysis {
public:
    virtual ~ImageAnalysis() = default;
    // Nothing when the file is missing, unreadable, not an image, damaged or too small or large to analyse.
    virtual std::optional<ReducedImage> reduce(const QString& path) = 0;
    // Errors are swallowed: a failed analysis contributes nothing.
    virtual ImageObservations classifyAndCountFaces(const ReducedImage& image) = 0;
    // One text per line read, in reading order; empty when nothing could be read.
    virtual QStringList recognizeText(const ReducedImage& image) = 0;
};

// The analysis of this machine: Qt's image readers (libheif for HEIF), a frontal face detector, and OCR in French
// then English. No image classifier model exists here, so labels come from measurable facts: text blocks found by
// the OCR's layout analysis ("document", "text"), a screen-sized picture without camera data ("screenshot"),
// camera data ("photo"); the confidences are ours.
std::unique_ptr<ImageAnalysis> makeLocalImageAnalysis();
