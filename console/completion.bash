# bash completion for stagecurtain: its options, and file names after those that take a FILE.
_stagecurtain() {
  local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
  case $previous in
    --world | --defaults | --script)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return
      ;;
    --app-lines)
      mapfile -t COMPREPLY < <(compgen -W "plain marked hidden" -- "$current")
      return
      ;;
  esac
  local options="--world --defaults --script --realtime --desktop --pretty --echo --no-echo --app-lines"
  mapfile -t COMPREPLY < <(compgen -W "$options --version --help" -- "$current")
}
complete -F _stagecurtain stagecurtain
