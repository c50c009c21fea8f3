/*
 * Turns a family and style into a shared face: fontconfig picks the file, HarfBuzz shapes text
 * with it and FreeType reads its outlines. Both libraries open the same file and index, so glyph
 * numbers from Shape are valid in GetOutline. Find keeps the faces it loads in a static cache.
 * Separate locks guard that cache, FreeType, and each face's outlines.
 */
#include "platform/gdi/text/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

namespace OndixGDI {

namespace {
// FreeType's library and faces are not thread-safe: every FreeType call goes under this lock.
std::mutex& FreeTypeLock()
{
    static std::mutex lock;
    return lock;
}

FT_Library FreeTypeLibrary()
{
    // Tried once: if it fails, the null stays and Find returns null for faces not yet cached.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Picks the nearest font, not an exact one, so out.family may differ from the family asked for.
// FcFontMatch needs both substitution steps done on the pattern first.
bool MatchFontFile(const std::string& family, bool bold, bool italic, FaceFile& out)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    // The strings belong to match, so they are copied before it is destroyed.
    if (found) {
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) out.family = reinterpret_cast<const char*>(name);
    }
    FcPatternDestroy(match);
    return found;
}
} // namespace

struct CFontFace::Impl {
    FT_Face ft = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    // Guards outlines alone, so finding a cached outline does not wait for FreeType work on
    // another face.
    mutable std::mutex outlineLock;
    mutable std::map<unsigned, std::shared_ptr<const GlyphOutline>> outlines;

    ~Impl()
    {
        if (hbFont) hb_font_destroy(hbFont);
        if (hbFace) hb_face_destroy(hbFace);
        std::lock_guard lock(FreeTypeLock());
        if (ft) FT_Done_Face(ft);
    }
};

CFontFace::CFontFace(std::unique_ptr<Impl> impl, std::string family) : m_impl(std::move(impl)), m_family(std::move(family))
{
    // At least 1, because it is a divisor here and in Shape.
    m_unitsPerEm = std::max<int>(1, hb_face_get_upem(m_impl->hbFace));
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(m_impl->hbFont, &extents)) {
        m_ascent = double(extents.ascender) / m_unitsPerEm;
        // HarfBuzz gives the descender as negative below the baseline: -400 at 2000 units per em
        // becomes 0.2.
        m_descent = double(-extents.descender) / m_unitsPerEm;
    }
}

CFontFace::~CFontFace() = default;

std::shared_ptr<const CFontFace> CFontFace::Find(const std::string& family, bool bold, bool italic)
{
    static std::mutex cacheLock;
    static std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const CFontFace>> cache;
    std::lock_guard cacheGuard(cacheLock);
    // Keyed by what was asked for, not by the file found. A failed load leaves the slot null, so
    // the next call tries again. The cache lock is held throughout, so threads asking for the same
    // face load it once.
    auto& slot = cache[{family, bold, italic}];
    if (slot) return slot;
    FaceFile file;
    if (!MatchFontFile(family, bold, italic, file)) return nullptr;
    auto impl = std::make_unique<Impl>();
    {
        // impl is declared outside this block, so an early return releases the lock before ~Impl
        // takes it again; the other order would deadlock.
        std::lock_guard lock(FreeTypeLock());
        if (!FreeTypeLibrary() || FT_New_Face(FreeTypeLibrary(), file.path.c_str(), file.index, &impl->ft) != 0) return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.path.c_str());
    impl->hbFace = hb_face_create(blob, unsigned(file.index));
    hb_blob_destroy(blob);
    impl->hbFont = hb_font_create(impl->hbFace);
    const int upem = std::max<int>(1, hb_face_get_upem(impl->hbFace));
    // With the scale equal to the em, positions come back in font units, and one font serves every
    // size.
    hb_font_set_scale(impl->hbFont, upem, upem);
    hb_font_make_immutable(impl->hbFont);
    slot.reset(new CFontFace(std::move(impl), file.family));
    return slot;
}

void LoadFontConfigurationAside()
{
    std::thread([] { FcInit(); }).detach();
}

std::vector<std::string> CFontFace::ListFamilies()
{
    std::set<std::string> names;
    // An empty pattern matches every font; the set then sorts the names and drops repeats.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) names.insert(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return {names.begin(), names.end()};
}

std::vector<ShapedGlyph> CFontFace::Shape(std::u32string_view text, double sizePx, bool rightToLeft) const
{
    std::vector<ShapedGlyph> glyphs;
    if (text.empty()) return glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), 0, int(text.size()));
    // Set before the guess, which fills in only properties still unset, such as the script.
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_impl->hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = sizePx / m_unitsPerEm;
    glyphs.reserve(count);
    // After shaping, codepoint holds a glyph index. An advance of 1024 at 2048 units per em and 40
    // pixels becomes 20.
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({info[i].codepoint, int(info[i].cluster), pos[i].x_advance * scale, pos[i].x_offset * scale,
                          pos[i].y_offset * scale});
    hb_buffer_destroy(buffer);
    return glyphs;
}

std::shared_ptr<const GlyphOutline> CFontFace::GetOutline(unsigned glyph) const
{
    {
        std::lock_guard lock(m_impl->outlineLock);
        if (auto it = m_impl->outlines.find(glyph); it != m_impl->outlines.end()) return it->second;
    }
    // Loaded without outlineLock, so two threads may both load a glyph; emplace keeps the first
    // and both get that one. A failed load or a glyph that is no outline is cached empty, which
    // RcRenderGlyph skips.
    auto outline = std::make_shared<GlyphOutline>();
    {
        std::lock_guard lock(FreeTypeLock());
        if (FT_Load_Glyph(m_impl->ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0
            && m_impl->ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // This slot is overwritten by the face's next load, so the points are copied under the
            // lock.
            const FT_Outline& o = m_impl->ft->glyph->outline;
            for (int i = 0; i < o.n_points; ++i) {
                outline->x.push_back(double(o.points[i].x));
                outline->y.push_back(double(o.points[i].y));
                outline->tags.push_back(o.tags[i]);
            }
            outline->contourEnds.assign(o.contours, o.contours + o.n_contours);
        }
    }
    std::lock_guard lock(m_impl->outlineLock);
    return m_impl->outlines.emplace(glyph, std::move(outline)).first->second;
}

} // namespace OndixGDI
