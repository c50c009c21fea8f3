/*
 * Stacks a compound file on a plain file output, writes each stream as a child of the root, then
 * closes from the inside out. One flag carries any failure to the result while the clean-up still
 * runs.
 */
#include "platform/testing/CompoundFileWriter.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

bool WriteCompoundFile(const std::filesystem::path& path,
                       const std::map<std::string, std::vector<unsigned char>>& streams)
{
    gsf_init();
    GError* error = nullptr;
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
    if (!sink) {
        if (error) g_error_free(error);
        return false;
    }
    GsfOutfile* root = gsf_outfile_msole_new(sink);
    bool written = root != nullptr;
    for (const auto& [name, bytes] : streams) {
        if (!written) break;
        GsfOutput* stream = gsf_outfile_new_child(root, name.c_str(), false);
        written = stream && gsf_output_write(stream, bytes.size(), bytes.data()) && gsf_output_close(stream);
        if (stream) g_object_unref(stream);
    }
    if (root) {
        // The close stands first in the condition so that it runs even after a failed stream.
        written = gsf_output_close(GSF_OUTPUT(root)) && written;
        g_object_unref(root);
    }
    // Closing the root may have closed the sink already, hence the check.
    written = (gsf_output_is_closed(sink) || gsf_output_close(sink)) && written;
    g_object_unref(sink);
    return written;
}
