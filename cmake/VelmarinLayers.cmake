# The layers' rule, checked when the build is configured: a layer links
# nothing above it. Each folder names what its library must never reach,
# directly or through another library; the check walks every link and
# stops the configuration at the first one that breaks the rule.
#   velmarin_forbid_links(TARGET FORBIDDEN...)  beside the target's definition
#   velmarin_check_layers()                     once, after every target exists

function(velmarin_forbid_links target)
    set_property(GLOBAL APPEND PROPERTY VELMARIN_LAYERED_TARGETS ${target})
    set_property(GLOBAL PROPERTY VELMARIN_FORBIDDEN_${target} ${ARGN})
endfunction()

# The targets a link entry names: none for a file or a flag; for a
# generator expression every target named inside it, whatever its condition,
# since a layer must not reach above itself in any configuration. Aliases are
# followed to their target.
function(_velmarin_linked_targets entry out)
    # Links made from another folder carry ::@(folder) markers.
    string(REGEX REPLACE "^::@(\\([^)]*\\))?" "" entry "${entry}")
    if(entry MATCHES "\\$<")
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${entry}")
    else()
        set(names "${entry}")
    endif()
    set(targets)
    foreach(name IN LISTS names)
        if(name STREQUAL "" OR NOT TARGET "${name}")
            continue()
        endif()
        get_target_property(aliased "${name}" ALIASED_TARGET)
        if(aliased)
            set(name "${aliased}")
        endif()
        list(APPEND targets "${name}")
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every target `target` links, directly or through others, each once, as
# "linked<-by" pairs so that a refusal can say which link brought it in.
function(_velmarin_link_closure target out)
    set(seen ${target})
    set(paths)
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(entries ${current} ${property})
            if(NOT entries)
                continue()
            endif()
            foreach(entry IN LISTS entries)
                _velmarin_linked_targets("${entry}" linked_targets)
                foreach(linked IN LISTS linked_targets)
                    if(linked IN_LIST seen)
                        continue()
                    endif()
                    list(APPEND seen ${linked})
                    list(APPEND queue ${linked})
                    list(APPEND paths "${linked}<-${current}")
                endforeach()
            endforeach()
        endforeach()
    endwhile()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

function(velmarin_check_layers)
    get_property(targets GLOBAL PROPERTY VELMARIN_LAYERED_TARGETS)
    foreach(target IN LISTS targets)
        get_property(forbidden GLOBAL PROPERTY VELMARIN_FORBIDDEN_${target})
        _velmarin_link_closure(${target} paths)
        foreach(path IN LISTS paths)
            string(REPLACE "<-" ";" pair "${path}")
            list(GET pair 0 linked)
            list(GET pair 1 by)
            if(linked IN_LIST forbidden)
                list(JOIN forbidden ", " named)
                message(FATAL_ERROR
                    "Layering: ${target} reaches ${linked} (linked by ${by}), which lies above "
                    "its layer; ${target} must never link ${named}")
            endif()
        endforeach()
    endforeach()
endfunction()
