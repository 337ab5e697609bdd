#!/usr/bin/env python3
"""Writes data/Brindlewick.xml and data/Brindlewick.dark.xml, the host's
configuration of the ColdFusion lexer in the light palette and in the one for
dark backgrounds: the same styles, names, keyword classes and keyword sets,
only the colours differ.

Run once by hand when a word list or a colour changes, and commit the result:
    tools/generate_language_config.py TAGS.json [OUTPUT.xml [DARK-OUTPUT.xml]]
The ColdFusion tag names come from the JSON file, the built-in functions'
names (as the call tips spell them) from data/functions.tsv, which
tools/convert_functions.py writes; every other word list lives here.
"""

import json
import os
import sys
from xml.sax.saxutils import escape, quoteattr

# The plug-in keeps at most this many characters of one keyword set.
KEYWORD_SET_LIMIT = 20480

KEYWORD_CLASSES = ["instre1", "instre2", "type1", "type2", "type3",
                   "type4", "type5", "type6", "type7"]

HTML_TAGS = """
!doctype a abbr acronym address applet area article aside audio b base basefont
bdi bdo bgsound big blink blockquote body br button canvas caption center cite
code col colgroup data datalist dd del details dfn dialog dir div dl dt em embed
fieldset figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 h6
head header hgroup hr html i iframe ilayer img input ins isindex kbd keygen
label layer legend li link listing main map mark marquee menu menuitem meta
meter multicol nav nobr noembed noframes nolayer noscript object ol optgroup
option output p param picture plaintext pre progress q rb rp rt rtc ruby s samp
script search section select server slot small source spacer span strike strong
style sub summary sup svg table tbody td template textarea tfoot th thead time
title tr track tt u ul var video wbr xmp
"""

CFSCRIPT_KEYWORDS = """
var function return if else for in while do break continue switch case default
try catch finally throw rethrow new import component interface property param
include abort exit public private remote package required true false null yes
no local this super arguments variables application session client cookie
request server form url cgi attributes caller thistag thread transaction lock
savecontent location static final abstract extends implements output any array
binary boolean date guid numeric query string struct uuid void xml
and or not eq neq is gt lt gte lte ge le contains mod xor eqv imp equal greater
less than does to
"""

JAVASCRIPT_KEYWORDS = """
async await break case catch class const continue debugger default delete do
else enum export extends false finally for function get if implements import in
instanceof interface let new null of package private protected public return set
static super switch this throw true try typeof undefined var void while with
yield arguments eval nan infinity window document console
"""

SQL_KEYWORDS = """
select from where insert into values update set delete join inner left right
outer full cross natural on using group by order having union all distinct as
and or not null is in like between exists any some case when then else end asc
desc count sum avg min max top limit offset fetch first next rows only create
alter drop table view index procedure function trigger database schema primary
key foreign references constraint unique check default identity
auto_increment cascade truncate merge with recursive over partition rank
row_number begin commit rollback transaction savepoint declare exec execute
grant revoke cast convert coalesce nullif isnull ifnull escape intersect except
minus collate char varchar nchar nvarchar text int integer bigint smallint
tinyint decimal numeric float real double bit boolean date time datetime
timestamp year month day hour minute second upper lower trim ltrim rtrim
substring len length replace getdate now current_date current_time
current_timestamp returns return output nolock
"""

CSS_PROPERTIES = """
align-content align-items align-self all animation animation-delay
animation-direction animation-duration animation-fill-mode
animation-iteration-count animation-name animation-play-state
animation-timing-function appearance aspect-ratio backdrop-filter
backface-visibility background background-attachment background-blend-mode
background-clip background-color background-image background-origin
background-position background-repeat background-size border border-bottom
border-bottom-color border-bottom-left-radius border-bottom-right-radius
border-bottom-style border-bottom-width border-collapse border-color
border-image border-image-outset border-image-repeat border-image-slice
border-image-source border-image-width border-left border-left-color
border-left-style border-left-width border-radius border-right
border-right-color border-right-style border-right-width border-spacing
border-style border-top border-top-color border-top-left-radius
border-top-right-radius border-top-style border-top-width border-width bottom
box-shadow box-sizing break-after break-before break-inside caption-side
caret-color clear clip clip-path color column-count column-fill column-gap
column-rule column-rule-color column-rule-style column-rule-width column-span
column-width columns content counter-increment counter-reset cursor direction
display empty-cells filter flex flex-basis flex-direction flex-flow flex-grow
flex-shrink flex-wrap float font font-family font-feature-settings font-kerning
font-size font-size-adjust font-stretch font-style font-variant font-weight gap
grid grid-area grid-auto-columns grid-auto-flow grid-auto-rows grid-column
grid-column-end grid-column-gap grid-column-start grid-gap grid-row
grid-row-end grid-row-gap grid-row-start grid-template grid-template-areas
grid-template-columns grid-template-rows height hyphens isolation
justify-content justify-items justify-self left letter-spacing line-height
list-style list-style-image list-style-position list-style-type margin
margin-bottom margin-left margin-right margin-top max-height max-width
min-height min-width mix-blend-mode object-fit object-position opacity order
orphans outline outline-color outline-offset outline-style outline-width
overflow overflow-wrap overflow-x overflow-y padding padding-bottom
padding-left padding-right padding-top page-break-after page-break-before
page-break-inside perspective perspective-origin place-content place-items
pointer-events position quotes resize right row-gap scroll-behavior tab-size
table-layout text-align text-align-last text-decoration text-decoration-color
text-decoration-line text-decoration-style text-indent text-justify
text-overflow text-shadow text-transform top transform transform-origin
transform-style transition transition-delay transition-duration
transition-property transition-timing-function unicode-bidi user-select
vertical-align visibility white-space widows width word-break word-spacing
word-wrap writing-mode z-index zoom
"""

# (styleID, display name, font style: 1 bold, 2 italic, keyword class or
# None). The host hands a keyword set to the lexer only through a style that
# names its class: a set that no style names never reaches the lexer,
# whatever its Keywords element holds.
STYLES = [
    (0, "DEFAULT", 0, None),
    (1, "HTML TAG", 0, "instre1"),
    (2, "CF TAG", 1, "instre2"),
    (6, "DOUBLE QUOTED STRING", 0, None),
    (7, "SINGLE QUOTED STRING", 0, None),
    (9, "COMMENT", 2, None),
    (10, "BLOCK COMMENT", 2, None),
    (12, "CF COMMENT", 2, None),
    (13, "EXPRESSION", 0, None),
    (14, "CFSCRIPT KEYWORD", 1, "type1"),
    (15, "KNOWN ATTRIBUTE", 0, None),
    (16, "UNKNOWN ATTRIBUTE", 2, None),
    (21, "QUERY KEYWORD", 1, "type5"),
    (22, "SCRIPT KEYWORD", 1, "type4"),
    (23, "STYLESHEET KEYWORD", 0, "type6"),
]

# Colours by styleID: (foreground, background). For white pages, every style
# on its own white background.
LIGHT = {
    0: ("000000", "FFFFFF"), 1: ("0000C0", "FFFFFF"), 2: ("800000", "FFFFFF"),
    6: ("8000A0", "FFFFFF"), 7: ("A05080", "FFFFFF"), 9: ("008000", "FFFFFF"),
    10: ("008000", "FFFFFF"), 12: ("808080", "FFFFFF"), 13: ("000080", "FFF8D0"),
    14: ("0000FF", "FFFFFF"), 15: ("C04000", "FFFFFF"), 16: ("FF0000", "FFFFFF"),
    21: ("0060A0", "FFFFFF"), 22: ("000080", "FFFFFF"), 23: ("007070", "FFFFFF"),
}

# The background of the editor's dark mode (its default dark theme).
DARK_BACKGROUND = "3F3F3F"
# For dark backgrounds. A background of None leaves the style on the
# editor's own, whichever dark theme it uses: its colorStyle says
# "foreground only" (1), and editors that do not know that attribute take
# the dark mode's background written beside it, since a style without a
# bgColor is white to them. Only the # expressions, which stand out by their
# background, carry one of their own. Every foreground reads against its
# background with a contrast ratio of at least MINIMUM_CONTRAST.
FOREGROUND_ONLY = 1
DARK = {
    0: ("DCDCCC", None), 1: ("8CD0F0", None), 2: ("F0C878", None),
    6: ("E8A8C8", None), 7: ("E0B0A0", None), 9: ("9CC89C", None),
    10: ("9CC89C", None), 12: ("B0B0B0", None), 13: ("FFE8A0", "544C30"),
    14: ("A0C0FF", None), 15: ("F0A878", None), 16: ("FF9090", None),
    21: ("80D0E8", None), 22: ("B8B8FF", None), 23: ("80D8C8", None),
}
MINIMUM_CONTRAST = 4.5

PALETTES = {"light": LIGHT, "dark": DARK}


def luminance(colour):
    """Relative luminance of an RRGGBB colour, as the contrast ratio takes it."""
    def channel(value):
        value /= 255.0
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(one, other):
    high, low = sorted((luminance(one), luminance(other)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def check_palette(name, palette):
    """Each style coloured, every dark foreground readable on what is behind it."""
    if set(palette) != {style[0] for style in STYLES}:
        sys.exit("palette %s does not colour exactly the styles" % name)
    if name != "dark":
        return
    for style_id, (fg, bg) in sorted(palette.items()):
        behind = bg or DARK_BACKGROUND
        if contrast(fg, behind) < MINIMUM_CONTRAST:
            sys.exit("dark palette: style %d (%s on %s) has contrast %.2f, below %.1f"
                     % (style_id, fg, behind, contrast(fg, behind), MINIMUM_CONTRAST))


def words(text):
    return text.split()


def without_duplicates(names):
    """Keeps the first spelling of each name; the host matches them lower-cased."""
    seen = set()
    kept = []
    for name in names:
        if name.lower() not in seen:
            seen.add(name.lower())
            kept.append(name)
    return kept


def load_names(path):
    with open(path, encoding="utf-8") as source:
        return [entry["name"] for entry in json.load(source)]


def function_names(path):
    """The display names of the function lines of data/functions.tsv."""
    with open(path, encoding="utf-8") as source:
        return [line.split("\t", 1)[0] for line in source.read().split("\n")
                if line and not line.startswith(("#", "\t"))]


def keyword_sets(tags_path, functions_path):
    tag_names = [name.lower() for name in load_names(tags_path)]
    functions = function_names(functions_path)
    # Function names first, so that a word like Throw keeps its display spelling.
    cfscript = functions + words(CFSCRIPT_KEYWORDS)
    sets = [words(HTML_TAGS), tag_names, cfscript, [], [],
            words(JAVASCRIPT_KEYWORDS), words(SQL_KEYWORDS),
            words(CSS_PROPERTIES), []]
    return [" ".join(without_duplicates(names)) for names in sets]


def check(texts):
    for number, text in enumerate(texts):
        if len(text) >= KEYWORD_SET_LIMIT:
            sys.exit("keyword set %d has %d characters, the plug-in keeps only %d"
                     % (number, len(text), KEYWORD_SET_LIMIT - 1))


def style_line(style, palette):
    style_id, name, font_style, keyword_class = style
    fg, bg = palette[style_id]
    colour_style = "" if bg else ' colorStyle="%d"' % FOREGROUND_ONLY
    klass = ' keywordClass="%s"' % keyword_class if keyword_class else ""
    return ('            <WordsStyle name=%s styleID="%d" fgColor="%s" bgColor="%s"'
            ' fontName="" fontStyle="%d" fontSize=""%s%s />'
            % (quoteattr(name), style_id, fg, bg or DARK_BACKGROUND, font_style, colour_style, klass))


def check_classes(texts):
    """Every set with words must be named by a style, or the host never sends it."""
    named = {style[3] for style in STYLES if style[3]}
    for keyword_class, text in zip(KEYWORD_CLASSES, texts):
        if text and keyword_class not in named:
            sys.exit("keyword set %s has words but no style names its class" % keyword_class)


def document(texts, palette):
    lines = ['<?xml version="1.0" encoding="UTF-8" ?>',
             "<NotepadPlus>",
             "    <Languages>",
             '        <Language name="ColdFusion" ext="cfm cfc cfml" commentLine=""'
             ' commentStart="&lt;!---" commentEnd="---&gt;">']
    for keyword_class, text in zip(KEYWORD_CLASSES, texts):
        lines.append('            <Keywords name="%s">%s</Keywords>'
                     % (keyword_class, escape(text)))
    lines += ["        </Language>",
              "    </Languages>",
              "    <LexerStyles>",
              '        <LexerType name="ColdFusion" desc="ColdFusion" excluded="no">']
    lines += [style_line(style, palette) for style in STYLES]
    lines += ["        </LexerType>",
              "    </LexerStyles>",
              "</NotepadPlus>"]
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) not in (2, 3, 4):
        sys.exit(__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    data = os.path.join(here, "..", "data")
    outputs = {"light": argv[2] if len(argv) > 2 else os.path.join(data, "Brindlewick.xml"),
               "dark": argv[3] if len(argv) > 3 else os.path.join(data, "Brindlewick.dark.xml")}
    texts = keyword_sets(argv[1], os.path.join(data, "functions.tsv"))
    check(texts)
    check_classes(texts)
    for name, palette in PALETTES.items():
        check_palette(name, palette)
        with open(outputs[name], "w", encoding="utf-8", newline="") as target:
            target.write(document(texts, palette))


if __name__ == "__main__":
    main(sys.argv)
