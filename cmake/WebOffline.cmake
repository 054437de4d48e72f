# Run as a script (cmake -P) after the web build: copies the page's app files (manifest, icons)
# into the dist folder and writes its service worker, whose cache is named by a hash of every
# file of the build, so that a changed file is a new cache and two builds never mix.
# Variables: BP_PAGE (the page sources), BP_DIST (the dist folder).
file(COPY ${BP_PAGE}/manifest.webmanifest ${BP_PAGE}/icons ${BP_PAGE}/index.html ${BP_PAGE}/page.js
     ${BP_PAGE}/app.js
     DESTINATION ${BP_DIST})
file(GLOB_RECURSE bp_files RELATIVE ${BP_DIST} ${BP_DIST}/*)
list(REMOVE_ITEM bp_files sw.js)
list(FILTER bp_files EXCLUDE REGEX "(^|/)\\.")
list(SORT bp_files)
set(bp_hashes "")
set(bp_list "\"./\"")
foreach(f ${bp_files})
  file(SHA256 ${BP_DIST}/${f} h)
  string(APPEND bp_hashes "${f} ${h}\n")
  string(APPEND bp_list ", \"${f}\"")
endforeach()
string(SHA256 bp_all "${bp_hashes}")
string(SUBSTRING ${bp_all} 0 16 BP_BUILD_HASH)
set(BP_BUILD_FILES "${bp_list}")
configure_file(${BP_PAGE}/sw.js.in ${BP_DIST}/sw.js @ONLY)
