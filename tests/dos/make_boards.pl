#!/usr/bin/perl
# Makes boards for dos_differential.sh, the same ones for the same seed:
#
#   make_boards.pl SEED COUNT FOLDER [BOARDS-TABLE]
#
# FOLDER/Bnnn/ is a board's working folder: SOLVARIN.CFG and the folders it names,
# with a TRIBBS.SYS, a DOOR.SYS, both or neither. FOLDER/ABOUT holds a line
# "Bnnn what" for each, naming what was chosen. With BOARDS-TABLE (the table of the
# live boards' drop files, tests/boards/boards.txt), a board for each of its rows
# follows the COUNT made ones: its fixture alone in NODE\ under the name its board
# gives it; FOLDER/FIXTURES holds a line "Bnnn TODAY COUNT FIXTURE" for each. Every path a configuration names
# is one both DOS and Linux open the same way (relative, 8.3 names, no blanks),
# so that the two programs differ only where their reading, counting and writing do.
use strict;
use warnings;

my ($seed, $count, $folder, $table) = @ARGV;
die "usage: make_boards.pl SEED COUNT FOLDER [BOARDS-TABLE]\n" unless defined $folder;
srand($seed);

sub pick { return $_[int(rand(scalar @_))]; }
sub chance { return rand() < $_[0]; }
sub number { my ($low, $high) = @_; return $low + int(rand($high - $low + 1)); }

# A line-end style for a file: one kind throughout, or each line its own.
sub line_ends {
  my $style = pick('crlf', 'crlf', 'lf', 'cr', 'mixed');
  my %end = (crlf => "\r\n", lf => "\n", cr => "\r");
  return ($style, sub { $end{$style} }) if $style ne 'mixed';
  return ($style, sub { pick("\r\n", "\n", "\r", "\n\r", "\r\n\n") });
}
# The lines, each with its line end; now and then a Ctrl-Z and something after
# it: mostly at the end, as DOS editors leave it, else anywhere. With
# $keep_empty, an empty line ends as the line before it did, so that it stays an
# item of its own (after LF, a CR would be part of the same line end).
sub file_text {
  my ($end, $keep_empty, @lines) = @_;
  my ($text, $last) = ('', "\r\n");
  for my $line (@lines) {
    $last = $line eq '' && $keep_empty ? $last : $end->();
    $text .= $line . $last;
  }
  if (chance(0.15)) {
    my $at = chance(0.6) ? length($text) : int(rand(length($text) + 1));
    $text = substr($text, 0, $at) . "\x1a" . substr($text, $at) . "JUNK\r\n";
  }
  return $text;
}

# A caller's name: letters, blanks before and after, bytes above 127, control
# characters, quotes, a comma, now and then a NUL or more than 255 characters.
sub caller_name {
  my @pieces = ('TEST', 'CALLER', 'MARY', "O'NEIL", 'J.', "\x90MILE", "\x81BER", "\xe1\xe9", "\x01\x02",
                "\t", "\x7f", "\xff", '"QUOTED"', 'SMITH, JOHN', 'a-b', '123');
  my $name = join(' ', map { pick(@pieces) } 1 .. number(1, 3));
  $name = (' ' x number(1, 3)) . $name if chance(0.2);
  $name .= ' ' x number(1, 4) if chance(0.3);
  $name .= "\x00X" if chance(0.03);
  $name = ('N' x number(250, 300)) . $name if chance(0.05);
  return $name;
}

# A birth date as a board writes it, well or badly.
sub birth_date {
  my ($door) = @_;
  my $separator = $door && chance(0.4) ? '-' : '/';
  my $kind = number(0, 9);
  if ($kind <= 3) {
    return sprintf('%02d%s%02d%s%02d', number(1, 12), $separator, number(1, 28), $separator, number(0, 99));
  }
  if ($kind <= 5) {
    return sprintf('%02d%s%02d%s%04d', number(1, 12), $separator, number(1, 31), $separator, number(1890, 2110));
  }
  if ($kind <= 6) {
    return pick('01/01/00', '12/31/99', '02/29/00', '02/29/04', '12/22/26', '12/23/26', '12/22/05', '12/23/05',
                '02/28/00', '03/01/00', '01/02/00', '12/31/1999', '01/01/2000', '02/29/1900');
  }
  return pick('13/45/70', '.5/1e/70', '07/.1/70', '00/00/00', '99/99/99', '1e/1e/1e', '+1/-1/70', '-1/+1/70',
              '&7/15/70', '07/&H/70', '1d/02/70', '07/15/7', '07/15/', 'ab/cd/ef', '07/15/70/extra',
              '07/15/70  ', '07/15/-1', '07/15/.5', '07/15/1e', '07/15/&HFF', '07/15/2e3', '07/15/70.5',
              '12/31/9999', '01/01/0001', '01/01/0000', '07/15/ 70', '7/15/70', '07-15-70', '0 /1 /70',
              '07/15/1970', '07-15-1970', '1/1/1', '07/15/70,', '00-00-00', '12/32/70', '13/01/70',
              "07/15/70\x01", '07/15/+7', '&HC/01/70', '07/&O7/70', '01/01/-0', '1E/02/70', '');
}

# A configuration's folder item: a relative folder, written in one of the ways
# that name the same folder.
sub folder_item {
  my ($folder) = @_;
  return '' if $folder eq '.';
  my $item = pick("$folder\\", "$folder\\", lc($folder) . "\\", "$folder/", "\"$folder\\\"", '  ' . "$folder\\");
  return $item;
}

sub write_file {
  my ($path, $text) = @_;
  open(my $out, '>:raw', $path) or die "$path: $!";
  print $out $text;
  close($out) or die "$path: $!";
}

sub tribbs_sys {
  my ($end, $name, $birth) = @_;
  my $city = pick('Springfield IL', 'Springfield IL', 'Springfield, IL', 'Springfield, IL', 'Springfield, IL/IN',
                  'A, B, C', '', 'NY/NJ');
  my @items = ('1', $name, 'PASSWORD', '10', 'N', 'Y', '60', '555-555-0100', $city, $birth, '1', '0', '0', '0',
               'Y', 'N', 'Test Board', 'Test Sysop', 'ALIAS', 'N');
  splice(@items, number(5, 11)) if chance(0.05);
  return file_text($end, 0, @items);
}

sub door_sys {
  my ($end, $name, $birth) = @_;
  my @lines = ('COM1:', '38400', '8', '1', '38400', 'Y', 'Y', 'Y', 'Y', $name, 'Springfield, IL', '217 555-0100',
               '217 555-0199', 'PASSWORD', '110', '1456', '12/20/99', '7560', '126', 'GR', '24', 'N',
               '1,2,3,4,5,6,7', '7', '01/01/01', '1', 'Z', '0', '0', '0', '999999', $birth,
               'C:\\BBS\\MAIN\\', 'C:\\BBS\\GEN\\', 'The Sysop', 'TESTER', '00:05', 'Y', 'N', 'Y', '7', '0',
               '12/20/99', '20:15', '19:02', '999', '0', '512', '2048', '0', '0', '0');
  splice(@lines, pick(31, 32, 40)) if chance(0.1);
  $lines[number(0, 30)] = 'L' x 300 if chance(0.1);
  return file_text($end, 0, @lines);
}

open(my $about, '>', "$folder/ABOUT") or die "$folder/ABOUT: $!";
for my $n (1 .. $count) {
  my $board = sprintf('%s/B%03d', $folder, $n);
  mkdir $board or die "$board: $!";
  my ($drop_folder, $out_folder) = (pick('.', 'NODE', 'NODE', 'NODE'), pick('.', 'OUT', 'NODE', 'NODE'));
  my $drop_on_disk = chance(0.1) ? lc($drop_folder) : $drop_folder;
  my $out_on_disk = $out_folder eq $drop_folder ? $drop_on_disk : $out_folder;
  for my $made ($drop_on_disk, $out_on_disk) {
    mkdir "$board/$made" unless -d "$board/$made";
  }
  my ($drop_item, $out_item) = (folder_item($drop_folder), folder_item($out_folder));
  my @what;
  if (chance(0.03)) { $drop_item = 'NOWHERE\\'; push @what, 'no drop folder'; }
  if (chance(0.03)) { $out_item = 'NOWHERE\\'; push @what, 'no display folder'; }
  if (chance(0.03)) { $out_item = pick('NULL:', 'null:x', 'NULL:\\'); push @what, "display to $out_item"; }

  my ($cfg_style, $cfg_end) = line_ends();
  my @config = (chance(0.1) ? 'B' x 300 : 'The Board', 'The Sysop', $drop_item, $out_item);
  if (chance(0.1)) {
    # A comma in line 1 makes it two items: the folders move up a line.
    @config = ('The Board, Inc', $drop_item, $out_item, 'NOWHERE\\');
    push @what, 'comma in line 1';
  }
  push @config, 'a note for the sysop' if chance(0.3);
  my $config_name = chance(0.2) ? 'solvarin.cfg' : 'SOLVARIN.CFG';
  if (chance(0.02)) {
    push @what, 'no configuration';
  } else {
    # The configuration's items stay where they are, so that every folder item is
    # one of the folders above and no other line becomes a path.
    write_file("$board/$config_name", file_text($cfg_end, 1, @config));
  }

  my $kind = pick('TRIBBS', 'TRIBBS', 'TRIBBS', 'DOOR', 'DOOR', 'both', 'neither');
  $kind = 'TRIBBS' if $kind eq 'neither' && !chance(0.3);
  my ($style, $end) = line_ends();
  my $name = caller_name();
  my $birth = birth_date($kind eq 'DOOR');
  my $drop_path = "$board/$drop_on_disk";
  if ($kind eq 'TRIBBS' || $kind eq 'both') {
    write_file("$drop_path/" . (chance(0.2) ? 'tribbs.sys' : 'TRIBBS.SYS'), tribbs_sys($end, $name, $birth));
  }
  if ($kind eq 'DOOR' || $kind eq 'both') {
    write_file("$drop_path/" . (chance(0.2) ? 'door.sys' : 'DOOR.SYS'),
               door_sys($end, $kind eq 'both' ? 'OTHER CALLER' : $name, $birth));
  }
  if (chance(0.05)) {
    write_file("$board/$out_on_disk/SOLVARIN.BBS", "\0" x 5000);
    push @what, 'an old display file';
  }
  my $shown = $birth;
  $shown =~ s/([^ -~])/sprintf('\\x%02x', ord($1))/ge;
  print $about sprintf("B%03d %s drop file, birth \"%s\", config %s, drop file %s%s\n", $n, $kind, $shown,
                       $cfg_style, $style, @what ? ', ' . join(', ', @what) : '');
}

# The live boards' fixtures, each on a board of its own.
if (defined $table) {
  my ($fixtures_folder) = $table =~ m{^(.*)/[^/]*$};
  open(my $rows, '<', $table) or die "$table: $!";
  open(my $fixtures, '>', "$folder/FIXTURES") or die "$folder/FIXTURES: $!";
  my $n = $count;
  while (my $row = <$rows>) {
    next if $row =~ /^(#|\s*$)/;
    my ($fixture, $installed, $today, $days) = split(' ', $row);
    die "$table: not a row: $row" unless defined $days && $today =~ /^\d{4}-\d\d-\d\d$/;
    open(my $in, '<:raw', "$fixtures_folder/$fixture") or die "$fixtures_folder/$fixture: $!";
    my $bytes = do { local $/; <$in> };
    close($in);
    my $board = sprintf('%s/B%03d', $folder, ++$n);
    mkdir $board or die "$board: $!";
    mkdir "$board/NODE" or die "$board/NODE: $!";
    write_file("$board/SOLVARIN.CFG", join('', map { "$_\r\n" } 'The Board', 'The Sysop', 'NODE\\', 'NODE\\'));
    write_file("$board/NODE/$installed", $bytes);
    printf $about "B%03d fixture %s as %s\n", $n, $fixture, $installed;
    printf $fixtures "B%03d %s %s %s\n", $n, $today, $days, $fixture;
  }
  close($fixtures) or die "$folder/FIXTURES: $!";
}
close($about) or die "$folder/ABOUT: $!";
