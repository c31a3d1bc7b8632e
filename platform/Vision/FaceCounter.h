#pragma once

#include <QImage>

#include <memory>

// Counts the faces of a grey picture with the HOG frontal face detector. Apart from the rest of the analysis because
// the detector's headers alone take most of the library's compile time.
class FaceCounter {
public:
    FaceCounter();
    ~FaceCounter();
    FaceCounter(const FaceCounter&) = delete;
    FaceCounter& operator=(const FaceCounter&) = delete;

    // grey: QImage::Format_Grayscale8.
    int count(const QImage& grey);

private:
    struct Detector;
    std::unique_ptr<Detector> m_detector;
};
