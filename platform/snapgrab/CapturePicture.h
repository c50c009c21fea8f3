#pragma once
// Reads a picture file that a capture service wrote (a screenshot portal's reply), as RGB32.
// Null for data no reader takes and for sizes the codecs refuse, checked before decoding.
#include <QImage>

class QIODevice;

QImage ReadCapturePicture(QIODevice& device);
