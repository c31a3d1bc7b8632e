#include "FaceCounter.h"

#include <dlib/image_processing/frontal_face_detector.h>

#include <algorithm>

namespace {
// The detector's default margin lets through shapes that only half resemble a face (a printed pattern, a logo).
constexpr double kFaceMargin = 0.3;
}  // namespace

struct FaceCounter::Detector {
    dlib::frontal_face_detector faces = dlib::get_frontal_face_detector();
};

FaceCounter::FaceCounter() : m_detector(std::make_unique<Detector>()) {}

FaceCounter::~FaceCounter() = default;

int FaceCounter::count(const QImage& grey)
{
    dlib::array2d<unsigned char> pixels(grey.height(), grey.width());
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        std::copy(row, row + grey.width(), &pixels[y][0]);
    }
    return static_cast<int>(m_detector->faces(pixels, kFaceMargin).size());
}
