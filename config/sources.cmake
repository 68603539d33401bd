# The toolkit's environment and text rules stay here until they join the
# toolkit's own lists.
set(CONFIG_PURE_SOURCES
    toolkit/environment.cpp
    toolkit/text_rules.cpp)

set(CONFIG_DOS_SOURCES
    toolkit/environment_dos.cpp)
