#pragma once
// What tests read back from a printed PDF file through qpdf: each page's media box and its
// decoded drawing operators.
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PdfPageReading {

// The pages' media boxes as widths and heights in points.
inline std::vector<std::pair<double, double>> PageSizes(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    std::vector<std::pair<double, double>> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        pages.emplace_back(box.urx - box.llx, box.ury - box.lly);
    }
    return pages;
}

inline std::vector<std::string> PageContents(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    std::vector<std::string> contents;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Pl_Buffer buffer("page");
        page.pipeContents(&buffer);
        std::unique_ptr<Buffer> bytes(buffer.getBuffer());
        contents.emplace_back(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    }
    return contents;
}

// The image XObjects of every page as widths and heights in pixels, page by page.
inline std::vector<std::pair<int, int>> ImageSizes(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    std::vector<std::pair<int, int>> sizes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& [name, image] : page.getImages())
            sizes.emplace_back(image.getDict().getKey("/Width").getIntValueAsInt(),
                               image.getDict().getKey("/Height").getIntValueAsInt());
    return sizes;
}

} // namespace PdfPageReading
