// XML text <-> property tree for the plug-in state and the preset files.
//
// The text comes from project files, the clipboard and the preferences
// folder, so reading refuses what the XML library would choke on: nesting
// deep enough to exhaust the stack in its recursive parser and tree code,
// and texts or element counts far beyond any real state.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <cstddef>
#include <string>

namespace Qelvaro
{

struct QELXMLReadLimits
{
    std::size_t maxTextBytes = 16u << 20;
    std::size_t maxDepth = 64;
    std::size_t maxNodes = 100000; // elements and attributes
};

// What the reader does with a document whose character references decode to
// NUL ("&#0;"), which is no XML character.
enum class QELXMLNulText
{
    // Refused whole: a tree that is applied and written again (the state)
    // would be written as text that no longer parses.
    Refuse,
    // Kept in the tree: the caller reads only some elements and checks those.
    Keep
};

// Parses XML text (no whitespace trimming, comments kept as the library
// keeps them). On success `out` holds the tree and the result is true; on
// malformed or over-limit text, text without any element, or (unless kept)
// text whose character references decode to NUL, the result is false and
// `out` is unchanged.
bool ReadPropertyTreeXML(const std::string& text, boost::property_tree::ptree& out,
                         const QELXMLReadLimits& limits = QELXMLReadLimits(),
                         QELXMLNulText nulText = QELXMLNulText::Refuse);

// Writes a tree as XML with the given indent (blank as indent character) and
// encoding "utf-8". False when the library refuses the tree.
bool WritePropertyTreeXML(const boost::property_tree::ptree& tree, std::string& out, int indentCount);

} // namespace Qelvaro
