# Finds the include cycles that run through more than one folder, for check-includes.sh.
#
# Input: first the project's files (src/...), one a line; then its includes as grep -n prints them
# (src/a/B.cpp:12:#include "a/c/D.h").
#
# A unit is a header and its .cpp, named by the path without the extension. A unit uses another
# when one of its files includes the other's header, directly or through headers that have no .cpp
# of their own (such a header is code of no unit: the store's state, say, which includes the types
# of its members and which the members' .cpp files include in turn, makes no cycle by itself).
# Units that reach each other through their uses (a strongly connected part of the graph) form a
# cycle; one that holds units of two folders is printed, with the include lines behind each use.
# Exits 1 when it printed any.

function unit(path) {
    sub(/\.(h|cpp)$/, "", path)
    return path
}

function folder(u) {
    sub(/\/[^\/]*$/, "", u)
    return u
}

# The units `u` uses: through its header and its .cpp, and on through headers of no unit.
function findUses(u,    queue, head, tail, seen, f, i, n, inc, h, v, way) {
    head = 1
    tail = 0
    if ((u ".h") in present) { queue[++tail] = u ".h"; seen[u ".h"] = 1; way[u ".h"] = "" }
    if ((u ".cpp") in present) { queue[++tail] = u ".cpp"; seen[u ".cpp"] = 1; way[u ".cpp"] = "" }
    while (head <= tail) {
        f = queue[head++]
        n = split(includes[f], inc, " ")
        for (i = 1; i <= n; i++) {
            h = inc[i]
            if (h in seen) continue
            seen[h] = 1
            way[h] = way[f] "\n    " line[f, h]
            v = unit(h)
            if (v != u && (v ".cpp") in present) {
                uses[u] = uses[u] " " v
                because[u, v] = way[h]
                continue
            }
            queue[++tail] = h
        }
    }
}

# Tarjan's strongly connected parts: part[u] is the number of u's part.
function visit(v,    i, n, w, next_) {
    order[v] = low[v] = ++counter
    stack[++depth] = v
    onStack[v] = 1
    n = split(uses[v], next_, " ")
    for (i = 1; i <= n; i++) {
        w = next_[i]
        if (!(w in order)) {
            visit(w)
            if (low[w] < low[v]) low[v] = low[w]
        } else if (onStack[w] && order[w] < low[v]) {
            low[v] = order[w]
        }
    }
    if (low[v] == order[v]) {
        parts++
        do {
            w = stack[depth--]
            onStack[w] = 0
            part[w] = parts
        } while (w != v)
    }
}

# The shortest way back from `to` to `from` inside their part, after the use from -> to: fills
# way[1..n] with the units from `to` to `from` and returns n.
function wayBack(from, to,    queue, head, tail, seen, back, u, i, n, next_, w, steps, reversed) {
    head = 1
    tail = 0
    queue[++tail] = to
    seen[to] = 1
    while (head <= tail) {
        u = queue[head++]
        if (u == from) break
        n = split(uses[u], next_, " ")
        for (i = 1; i <= n; i++) {
            w = next_[i]
            if (part[w] != part[from] || (w in seen)) continue
            seen[w] = 1
            back[w] = u
            queue[++tail] = w
        }
    }
    steps = 0
    for (u = from; u != to; u = back[u]) reversed[++steps] = u
    reversed[++steps] = to
    for (i = 1; i <= steps; i++) way[i] = reversed[steps + 1 - i]
    return steps
}

# Prints the cycle from -> way[1] -> ... -> way[steps] (= from) with the include lines behind it.
function printCycle(from, steps,    i, text) {
    text = from
    for (i = 1; i <= steps; i++) text = text " -> " way[i]
    print "include cycle through two folders: " text > "/dev/stderr"
    print substr(because[from, way[1]], 2) > "/dev/stderr"
    for (i = 1; i < steps; i++) print substr(because[way[i], way[i + 1]], 2) > "/dev/stderr"
}

FNR == NR {
    present[$0] = 1
    if ($0 ~ /\.cpp$/) units[++unitCount] = unit($0)
    next
}

{
    file = $0
    sub(/:.*/, "", file)
    if (!match($0, /"[^"]+"/)) next
    target = substr($0, RSTART + 1, RLENGTH - 2)
    header = "src/" target
    if (!(header in present) || ((file, header) in line)) next
    line[file, header] = substr($0, 1, index($0, "#") - 1) " #include \"" target "\""
    includes[file] = includes[file] " " header
}

END {
    for (i = 1; i <= unitCount; i++) findUses(units[i])
    for (i = 1; i <= unitCount; i++)
        if (!(units[i] in order)) visit(units[i])
    # In each part that holds units of two folders, the shortest cycle through a use between two
    # folders.
    found = 0
    for (i = 1; i <= unitCount; i++) {
        u = units[i]
        n = split(uses[u], next_, " ")
        for (j = 1; j <= n; j++) {
            v = next_[j]
            if (part[v] != part[u] || folder(v) == folder(u)) continue
            steps = wayBack(u, v)
            if (!(part[u] in shortest) || steps < shortest[part[u]]) {
                shortest[part[u]] = steps
                shortestFrom[part[u]] = u
                shortestTo[part[u]] = v
            }
        }
    }
    for (i = 1; i <= unitCount; i++) {
        p = part[units[i]]
        if (!(p in shortest) || (p in reported)) continue
        reported[p] = 1
        printCycle(shortestFrom[p], wayBack(shortestFrom[p], shortestTo[p]))
        found = 1
    }
    exit found
}
