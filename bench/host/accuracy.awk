# Tabulates bench/host/accuracy.sh: reads its cases, then the tuner's records.
#
# cases:   ID KIND SOURCE INSTRUMENT DROP LABEL C0..C5  (each string's true cents, - not played)
# records: ID names N0..N5                             (the strings' names, as tonmira-host gives them)
#          ID SECONDS note NAME CENTS IN-TUNE            (NAME - : no note shown; IN-TUNE in-tune or -)
#          ID SECONDS chord C0..C5                       (- : string not lit)
#          ID summary S0..S5                             (tonmira-host's summary, - : not lit or analysed)
#
# A record shows something when it names a note or lights a string. For a
# single note such a reading is right when it names the note's pitch class,
# or, shown as a chord, lights the note's string; its error is the reading
# minus the true detuning. Seconds count from the pluck; errors are taken
# from one second on. A string's summary is what tonmira-host's summary gives
# it: the median of its readings over the last second it was lit. A bass in a
# drop tuning does not analyse its low B0: played, it rings in the sound but
# counts in no figure. mawk runs this: no arrays of arrays, no deep recursion.

function abs(x) { return x < 0 ? -x : x }

# Heap sort of a[1..n].
function sort(a, n,    i, end_, t) {
    for (i = int(n / 2); i >= 1; i--)
        sift(a, i, n)
    for (end_ = n; end_ > 1; end_--) {
        t = a[1]; a[1] = a[end_]; a[end_] = t
        sift(a, 1, end_ - 1)
    }
}

function sift(a, i, n,    c, t) {
    while ((c = 2 * i) <= n) {
        if (c < n && a[c + 1] > a[c]) c++
        if (a[i] >= a[c]) return
        t = a[i]; a[i] = a[c]; a[c] = t
        i = c
    }
}

# Of a sorted a[1..n]: the median, a nearest-rank percentile, the value farthest from 0.
function median(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function percentile(a, n, p,    r) { r = int(p * n + 0.999999); return a[r < 1 ? 1 : r] }
function worst(a, n) { return abs(a[1]) > abs(a[n]) ? a[1] : a[n] }

function clear(a,    k) { for (k in a) delete a[k] }

function cents_text(x) { return sprintf("%+.1f", x) }
function share(part, whole) { return whole ? sprintf("%.0f%%", 100 * part / whole) : "-" }
function share1(part, whole) { return whole ? sprintf("%.1f%%", 100 * part / whole) : "-" }
function span(first, last) { return sprintf("%.1f-%.1fs", first, last) }

function name_of(id, s) { return string_name[id, s] }
# The pitch class of a note's name, with or without its octave ("A#", "E2").
function pitch_class(name) {
    sub(/-?[0-9]+$/, "", name)
    return (name in class_of) ? class_of[name] : -1
}

# Keeps x in the list called key (list_n[key] values), and the worst of it with where it was.
function keep(key, x, where) {
    list[key, ++list_n[key]] = x
    if (!((key) in worst_of) || abs(x) > abs(worst_of[key])) { worst_of[key] = x; worst_at[key] = where }
}

# The sorted absolute values of a kept list in a[1..n]; returns n.
function sorted_abs(key, a,    k, n) {
    clear(a)
    n = list_n[key]
    for (k = 1; k <= n; k++) a[k] = abs(list[key, k])
    sort(a, n)
    return n
}

function lit_strings(id, k,    s, n) {
    n = 0
    for (s = 0; s < 6; s++) n += lit[id, k, s] != "-"
    return n
}

# Whether the tuner analyses a string: a bass in a drop tuning leaves its low B0 out.
function analysed(id, s) { return !(instrument[id] == "bass" && drop[id] != "E" && s == 0) }

# The case's detuning as C0/C1/../C5.
function detuning(id,    s, text) {
    text = ""
    for (s = 0; s < 6; s++) text = text (s ? "/" : "") truth[id, s]
    return text
}

# The summary's figure of string s minus its true detuning; "" when the
# string was not lit (or not analysed).
function summary_error(id, s) { return summary[id, s] == "-" ? "" : summary[id, s] - truth[id, s] }

BEGIN {
    split("C C# D D# E F F# G G# A A# B", sharp, " ")
    split("C Db D Eb E F Gb G Ab A Bb B", flat, " ")
    for (i = 1; i <= 12; i++) { class_of[sharp[i]] = i - 1; class_of[flat[i]] = i - 1 }
    after = 1.0
}

FNR == NR {
    id = $1
    order[++cases] = id
    kind[id] = $2; source[id] = $3; instrument[id] = $4; drop[id] = $5; label[id] = $6
    for (s = 0; s < 6; s++) truth[id, s] = $(7 + s)
    next
}

$2 == "names" {
    for (s = 0; s < 6; s++) string_name[$1, s] = $(3 + s)
    next
}

$2 == "summary" {
    for (s = 0; s < 6; s++) summary[$1, s] = $(3 + s)
    summarised[$1] = 1
    next
}

{
    id = $1; k = ++count[id]
    t[id, k] = $2 + 0; mode[id, k] = $3
    if ($3 == "note") { name[id, k] = $4; needle[id, k] = $5; in_tune[id, k] = $6 == "in-tune" }
    else for (s = 0; s < 6; s++) lit[id, k, s] = $(4 + s)
}

function note_case(id,    s, slot, truth_c, pc, g, k, tk, shown, right, chord, err, n, errs, first_right,
                   chord_first, chord_last, others, w, off, remark, where) {
    for (s = 0; s < 6; s++) if (truth[id, s] != "-") slot = s
    truth_c = truth[id, slot]
    pc = pitch_class(name_of(id, slot))
    g = source[id] " " instrument[id] " " drop[id]
    if (!((g) in group_notes)) note_groups[++note_group_count] = g
    shown = 0; right = 0; chord = 0; n = 0; first_right = ""; chord_first = ""; wrong_names = 0
    clear(errs); clear(others); clear(wrong); clear(wrong_first); clear(wrong_last); clear(wrong_cents)
    clear(wrong_in_tune)
    for (k = 1; k <= count[id]; k++) {
        tk = t[id, k] + 0
        err = ""
        if (mode[id, k] == "note") {
            if (name[id, k] == "-") continue
            if (pitch_class(name[id, k]) == pc) err = needle[id, k] - truth_c
            else {
                w = name[id, k]
                if (!(w in wrong)) { wrong_names++; wrong_first[w] = tk; wrong_cents[w] = needle[id, k] }
                wrong[w]++; wrong_last[w] = tk
                group_wrong[g]++
                if (in_tune[id, k]) wrong_in_tune[w] = 1
            }
        } else {
            if (!lit_strings(id, k)) continue
            chord++
            if (chord_first == "") chord_first = tk
            chord_last = tk
            for (s = 0; s < 6; s++) if (s != slot && lit[id, k, s] != "-") others[s] = 1
            if (lit[id, k, slot] != "-") err = lit[id, k, slot] - truth_c
            else group_chord_without[g]++
        }
        shown++
        if (tk >= after) group_shown_after[g]++
        if (err == "") continue
        right++
        if (first_right == "") first_right = tk
        if (tk < after) continue
        errs[++n] = err
        group_right_after[g]++
        where = name_of(id, slot) " " cents_text(truth_c) "c at " tk "s"
        keep(g " from1s", err, where)
        keep(g (tk < 2 ? " 1-2s" : " from2s"), err, where)
    }
    remark = ""
    for (w in wrong) {
        off = ((pitch_class(w) - pc + 6) % 12 + 12) % 12 - 6
        remark = remark sprintf("%s%s (%+d st, first %+.1fc%s) %s", remark == "" ? "" : "; ", w, off,
                                wrong_cents[w], (w in wrong_in_tune) ? ", in tune" : "", span(wrong_first[w], wrong_last[w]))
    }
    if (chord) {
        remark = remark (remark == "" ? "" : "; ") "chord " span(chord_first, chord_last)
        w = ""
        for (s = 0; s < 6; s++) if (s in others) w = w " " name_of(id, s)
        if (w != "") remark = remark ", also lit" w
    }
    if (!shown) remark = "no reading"
    sort(errs, n)
    printf "%-3s %-6s %-2s %-4s %6s %4d %5s %5s %6s %7s %7s  %s\n", source[id], instrument[id], drop[id],
           name_of(id, slot), cents_text(truth_c) "c", shown, share(right, shown), share(chord, shown),
           first_right == "" ? "-" : sprintf("%.2fs", first_right), n ? cents_text(median(errs, n)) : "-",
           n ? cents_text(worst(errs, n)) : "-", remark
    group_notes[g]++; group_shown[g] += shown; group_right[g] += right; group_chord[g] += chord
    detune_shown[g, truth_c] += shown; detune_right[g, truth_c] += right
    if (first_right != "") keep(g " first", first_right, name_of(id, slot) " " cents_text(truth_c) "c")
    if (wrong_names) group_wrong_notes[g]++
    if (chord) group_chord_notes[g]++
    if (!shown) group_silent[g] = group_silent[g] " " name_of(id, slot) cents_text(truth_c)
    else if (!right) group_never_right[g] = group_never_right[g] " " name_of(id, slot) cents_text(truth_c)
}

# A strum's group: source, instrument and tuning; the level when it is not the
# common one; on a bass in a drop tuning, whether its low B0 rang.
function chord_group(id,    g) {
    g = source[id] " " instrument[id] " " drop[id]
    if (label[id] != "strum") g = g " " label[id]
    if (instrument[id] == "bass" && drop[id] != "E") g = g (truth[id, 0] == "-" ? " no B0" : " with B0")
    return g
}

function chord_case(id,    g, s, k, tk, n, errs, played, lit_n, records_after, notes_after, worst_err,
                    worst_summary, e, line) {
    g = chord_group(id)
    played = 0; lit_n = 0; records_after = 0; notes_after = 0; worst_err = ""; worst_summary = ""; line = ""
    for (k = 1; k <= count[id]; k++) {
        if (t[id, k] < 0.5) continue
        records_after++
        notes_after += mode[id, k] == "note"
    }
    for (s = 0; s < 6; s++) {
        if (truth[id, s] == "-") continue
        if (!analysed(id, s)) { line = line " " name_of(id, s) " rang"; continue }
        played++
        n = 0; clear(errs)
        for (k = 1; k <= count[id]; k++) {
            tk = t[id, k] + 0
            if (tk >= after) chord_string_records[g]++
            if (mode[id, k] != "chord" || lit[id, k, s] == "-" || tk < after) continue
            errs[++n] = lit[id, k, s] - truth[id, s]
            keep(g, errs[n], "")
        }
        chord_string_lit[g] += n
        if (n) {
            sort(errs, n)
            e = worst(errs, n)
            if (worst_err == "" || abs(e) > abs(worst_err)) worst_err = e
        }
        e = summary_error(id, s)
        if (e == "") { line = line " " name_of(id, s) " unlit"; string_unlit[g, s]++; continue }
        lit_n++
        string_lit[g, s]++
        if (abs(e) > 3) {
            string_off[g, s]++
            if (!((g, s) in string_worst) || abs(e) > abs(string_worst[g, s])) string_worst[g, s] = e
        }
        if (worst_summary == "" || abs(e) > abs(worst_summary)) worst_summary = e
        keep(g " summary", e, name_of(id, s) " " cents_text(truth[id, s]) "c in " detuning(id))
        line = line sprintf(" %s %s", name_of(id, s), cents_text(e))
    }
    if (!((g) in chord_count)) { chord_groups[++chord_group_count] = g; chord_group_case[g] = id }
    chord_count[g]++; chord_strings[g] += played; chord_lit[g] += lit_n
    chord_records[g] += records_after; chord_note_records[g] += notes_after
    printf "%-3s %-6s %-2s %-9s %-24s %d/%d %5s %7s %7s %s\n", source[id], instrument[id], drop[id], label[id],
           detuning(id), lit_n, played, share(notes_after, records_after),
           worst_err == "" ? "-" : cents_text(worst_err), worst_summary == "" ? "-" : cents_text(worst_summary), line
}

function unplayed_case(id,    s, k, n, values, records_after, played, played_lit, line, e, worst_summary,
                       worst_name) {
    records_after = 0; played = 0; played_lit = 0; line = ""; worst_summary = ""
    for (k = 1; k <= count[id]; k++) records_after += t[id, k] >= after
    for (s = 0; s < 6; s++) {
        if (!analysed(id, s)) continue
        n = 0; clear(values)
        for (k = 1; k <= count[id]; k++)
            if (t[id, k] >= after && mode[id, k] == "chord" && lit[id, k, s] != "-") values[++n] = lit[id, k, s]
        if (truth[id, s] != "-") {
            played++
            played_lit += n > 0
            e = summary_error(id, s)
            if (e != "" && (worst_summary == "" || abs(e) > abs(worst_summary))) {
                worst_summary = e; worst_name = name_of(id, s)
            }
            continue
        }
        sort(values, n)
        line = sprintf("%s left out: lit in %s of the records from 1s%s", name_of(id, s), share(n, records_after),
                       n ? ", median " cents_text(median(values, n)) "c" : "")
    }
    printf "%-3s %-6s %-2s played strings lit %d/%d, worst summary %s; %s%s\n", source[id], instrument[id],
           drop[id], played_lit, played, worst_summary == "" ? "-" : worst_name " " cents_text(worst_summary) "c",
           analysed(id, 0) ? "" : "low B and ", line
}

function noise_case(id,    k, s, shown, records_after, names, lit_any, text) {
    shown = 0; records_after = 0; clear(names); clear(lit_any)
    for (k = 1; k <= count[id]; k++) {
        if (t[id, k] < 0.5) continue
        records_after++
        if (mode[id, k] == "note") {
            if (name[id, k] == "-") continue
            names[name[id, k]] = 1
        } else {
            if (!lit_strings(id, k)) continue
            for (s = 0; s < 6; s++) if (lit[id, k, s] != "-") lit_any[s] = 1
        }
        shown++
    }
    text = ""
    for (s = 0; s < 6; s++) if (s in lit_any) text = text " " name_of(id, s)
    for (s in names) text = text " note " s
    printf "white noise at %s: something shown in %s of the records from 0.5s;%s\n", label[id],
           share(shown, records_after), text == "" ? " nothing lit" : " lit:" text
}

# The strings of a strum group the summary put more than 3 c off, or did
# not light: "D3 17 of 22 lit (worst +34.8 c)", "A2 20 of 21 lit (worst
# -32.6 c) and unlit in 1", "C3 unlit in 21"; "-" for none.
function strings_off(g,    id, s, text, item) {
    id = chord_group_case[g]; text = ""
    for (s = 0; s < 6; s++) {
        item = ""
        if (string_off[g, s])
            item = sprintf("%d of %d lit (worst %+.1f c)", string_off[g, s], string_lit[g, s], string_worst[g, s])
        if (string_unlit[g, s])
            item = item (item == "" ? "" : " and ") "unlit in " string_unlit[g, s]
        if (item != "") text = text (text == "" ? "" : ", ") name_of(id, s) " " item
    }
    return text == "" ? "-" : text
}

# --- The README's tables: a row per tuning, a table per source and instrument ---

function cents_cell(x) { return sprintf("%.1f c", x) }
function signed_cell(x) { return sprintf("%+.1f c", x) }
function percent_cell(part, whole) { return whole ? sprintf("%.1f %%", 100 * part / whole) : "-" }

function tuning_name(d) { return d == "E" ? "E (standard)" : d }

function markdown_notes(src, instr,    di, d, g, n, n12, n2, first, line) {
    print ""
    print "| " src " " instr " | right name | from 1 s | as a chord | first right (median, latest) | median error 1-2 s |" \
          " 2-3 s | 9 in 10 from 1 s | worst from 1 s |"
    print "|---|---|---|---|---|---|---|---|---|"
    for (di = 1; di <= tuning_count; di++) {
        d = tunings[di]; g = src " " instr " " d
        if (!((g) in group_notes)) continue
        n = sorted_abs(g " from1s", a)
        n12 = sorted_abs(g " 1-2s", a12)
        n2 = sorted_abs(g " from2s", a2)
        first = sorted_abs(g " first", af)
        line = "| " tuning_name(d) " | " percent_cell(group_right[g], group_shown[g]) " | " \
               percent_cell(group_right_after[g], group_shown_after[g]) " | " \
               percent_cell(group_chord[g], group_shown[g]) " | " \
               (first ? sprintf("%.2f s, %.2f s", median(af, first), af[first]) : "-") " | " \
               (n12 ? cents_cell(median(a12, n12)) : "-") " | " (n2 ? cents_cell(median(a2, n2)) : "-") " | " \
               (n ? cents_cell(percentile(a, n, 0.9)) : "-") " | " (n ? signed_cell(worst_of[g " from1s"]) : "-") " |"
        print line
    }
}

function markdown_chord_row(name, g,    n, ns) {
    if (!((g) in chord_count)) return
    n = sorted_abs(g, a)
    ns = sorted_abs(g " summary", as)
    print "| " name " | " chord_lit[g] " of " chord_strings[g] " | " (n ? cents_cell(median(a, n)) : "-") " | " \
          (n ? cents_cell(percentile(a, n, 0.9)) : "-") " | " (n ? signed_cell(worst_of[g]) : "-") " | " \
          (ns ? cents_cell(median(as, ns)) : "-") " | " (ns ? cents_cell(percentile(as, ns, 0.9)) : "-") " | " \
          (ns ? signed_cell(worst_of[g " summary"]) : "-") " |"
}

function markdown_strings_off(    di, d, line, si, src, g) {
    print ""
    print "| summary more than 3 c off | sox guitar | sox bass | sox bass without the low B | own guitar |" \
          " own bass | own bass without the low B |"
    print "|---|---|---|---|---|---|---|"
    for (di = 1; di <= tuning_count; di++) {
        d = tunings[di]; line = "| " tuning_name(d)
        for (si = 1; si <= 2; si++) {
            src = si == 1 ? "sox" : "own"
            g = src " guitar " d
            line = line " | " (((g) in chord_count) ? strings_off(g) : "")
            g = src " bass " d (d == "E" ? "" : " with B0")
            line = line " | " (((g) in chord_count) ? strings_off(g) : "")
            g = src " bass " d " no B0"
            line = line " | " (((g) in chord_count) ? strings_off(g) : "")
        }
        print line " |"
    }
}

function markdown_chords(src, instr,    di, d, g) {
    print ""
    print "| " src " " instr " | strings lit | median error from 1 s | 9 in 10 | worst | summary's median error |" \
          " 9 in 10 | worst |"
    print "|---|---|---|---|---|---|---|---|"
    for (di = 1; di <= tuning_count; di++) {
        d = tunings[di]; g = src " " instr " " d
        markdown_chord_row(tuning_name(d), g)
        markdown_chord_row(d ", low B rings", g " with B0")
        markdown_chord_row(d ", without it", g " no B0")
    }
}

END {
    split("E Eb D Db C B", every_tuning, " ")
    for (di = 1; di <= 6; di++) {
        for (i = 1; i <= cases; i++)
            if (drop[order[i]] == every_tuning[di]) { tunings[++tuning_count] = every_tuning[di]; break }
    }
    for (i = 1; i <= cases; i++)
        if (string_name[order[i], 0] == "") {
            print "no string names for case " order[i] " (" source[order[i]] " " label[order[i]] ")" > "/dev/stderr"
            exit 1
        } else if (!(order[i] in summarised)) {
            print "no summary for case " order[i] " (" source[order[i]] " " label[order[i]] ")" > "/dev/stderr"
            exit 1
        }
    print "Single notes, 3 s from the pluck: readings, the share with the right name and shown as a chord,"
    print "the first right reading, the median and worst error from 1 s (cents), and what else was shown"
    printf "%-3s %-6s %-2s %-4s %6s %4s %5s %5s %6s %7s %7s  %s\n", "src", "instr", "dr", "str", "true", "rdgs",
           "right", "chord", "first", "median", "worst", "remarks"
    for (i = 1; i <= cases; i++) if (kind[order[i]] == "note") note_case(order[i])

    print ""
    print "Single notes by source, instrument and tuning (each analysed string x 11 detunings from -25 to +25 c):"
    print "the share of readings with the right name (all, from 1 s), shown as a chord, and the absolute error"
    printf "%-14s %5s %6s %8s %6s %8s %8s %8s %7s  %s\n", "group", "notes", "right", "from 1s", "chord",
           "med 1-2s", "med 2-3s", "p90 1s-", "worst", "worst at"
    for (gi = 1; gi <= note_group_count; gi++) {
        g = note_groups[gi]
        n = sorted_abs(g " from1s", a)
        n12 = sorted_abs(g " 1-2s", a12)
        n2 = sorted_abs(g " from2s", a2)
        printf "%-14s %5d %6s %8s %6s %8s %8s %8s %7s  %s\n", g, group_notes[g], share1(group_right[g], group_shown[g]),
               share1(group_right_after[g], group_shown_after[g]), share1(group_chord[g], group_shown[g]),
               n12 ? sprintf("%.1f", median(a12, n12)) : "-", n2 ? sprintf("%.1f", median(a2, n2)) : "-",
               n ? sprintf("%.1f", percentile(a, n, 0.9)) : "-", n ? cents_text(worst_of[g " from1s"]) : "-",
               worst_at[g " from1s"]
        n = sorted_abs(g " first", a)
        if (n)
            printf "    first right reading after the pluck: median %.2fs, latest %.2fs (%s)\n", median(a, n), a[n],
                   worst_at[g " first"]
        printf "    %d readings: %s with another name (in %d notes), %s a chord without the note's string;" \
               " %d notes shown as a chord\n", group_shown[g], share1(group_wrong[g], group_shown[g]),
               group_wrong_notes[g], share1(group_chord_without[g], group_shown[g]), group_chord_notes[g]
        if (group_silent[g] != "") print "    no reading at all:" group_silent[g]
        if (group_never_right[g] != "") print "    never the right name:" group_never_right[g]
    }

    print ""
    print "Share of single-note readings with the right name, by true detuning (cents)"
    printf "%-14s", "group"
    for (c = -25; c <= 25; c += 5) printf " %5s", sprintf("%+d", c)
    print ""
    for (gi = 1; gi <= note_group_count; gi++) {
        g = note_groups[gi]
        printf "%-14s", g
        for (c = -25; c <= 25; c += 5) printf " %5s", share(detune_right[g, c], detune_shown[g, c])
        print ""
    }

    print ""
    print "Chords, 3 s from the first pluck: strings lit, the share of records from 0.5 s shown as a single note,"
    print "the worst error of a lit string from 1 s and of the summary, and each string's error in the summary"
    print "(cents; on a bass in a drop tuning B0 rang or was left out, and is not analysed)"
    printf "%-3s %-6s %-2s %-9s %-24s %3s %5s %7s %7s %s\n", "src", "instr", "dr", "level", "true cents", "lit",
           "note", "worst", "summary", "summary error"
    for (i = 1; i <= cases; i++) if (kind[order[i]] == "chord") chord_case(order[i])

    print ""
    print "Chords by group: strings lit (in the summary, and in the records from 1 s), the share of records shown"
    print "as a single note, the absolute error from 1 s (median, 9 in 10 within), the worst; the same of the"
    print "summary's error, and where its worst was"
    printf "%-24s %5s %7s %7s %5s %5s %5s %7s %5s %5s %7s  %s\n", "chords", "count", "lit", "lit 1s-", "note",
           "med", "p90", "worst", "s.med", "s.p90", "s.worst", "summary's worst at"
    for (gi = 1; gi <= chord_group_count; gi++) {
        g = chord_groups[gi]
        n = sorted_abs(g, a)
        ns = sorted_abs(g " summary", as)
        printf "%-24s %5d %7s %7s %5s %5s %5s %7s %5s %5s %7s  %s\n", g, chord_count[g],
               chord_lit[g] "/" chord_strings[g], share1(chord_string_lit[g], chord_string_records[g]),
               share1(chord_note_records[g], chord_records[g]), n ? sprintf("%.1f", median(a, n)) : "-",
               n ? sprintf("%.1f", percentile(a, n, 0.9)) : "-", n ? cents_text(worst_of[g]) : "-",
               ns ? sprintf("%.1f", median(as, ns)) : "-", ns ? sprintf("%.1f", percentile(as, ns, 0.9)) : "-",
               ns ? cents_text(worst_of[g " summary"]) : "-", worst_at[g " summary"]
    }

    print ""
    print "Strings the summary put more than 3 c off, or did not light, in each group's strums"
    for (gi = 1; gi <= chord_group_count; gi++) printf "%-24s %s\n", chord_groups[gi], strings_off(chord_groups[gi])

    print ""
    print "In-tune strums with one string left out (on a bass in a drop tuning the low B too): the played strings lit"
    print "and the worst summary error among them, and how the left-out string lit"
    for (i = 1; i <= cases; i++) if (kind[order[i]] == "unplayed") unplayed_case(order[i])
    print ""
    for (i = 1; i <= cases; i++) if (kind[order[i]] == "noise") noise_case(order[i])

    print ""
    print "The README's tables: single notes, then strums (all six strings: in tune, the demo's detuning, and"
    print "the random ones), a row per tuning"
    for (si = 1; si <= 2; si++)
        for (ii = 1; ii <= 2; ii++) markdown_notes(si == 1 ? "sox" : "own", ii == 1 ? "guitar" : "bass")
    for (si = 1; si <= 2; si++)
        for (ii = 1; ii <= 2; ii++) markdown_chords(si == 1 ? "sox" : "own", ii == 1 ? "guitar" : "bass")
    markdown_strings_off()
}
